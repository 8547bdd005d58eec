// GMemoryRecordStream: a record stream over memory: reads from a byte range it does not own, or
// writes to a growing buffer of its own (and reads back what it wrote).
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "drawcore/GRecordStream.h"
#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT GMemoryRecordStream : public GRecordStream {
 public:
  // An empty stream to write into.
  GMemoryRecordStream();
  // A stream that reads the caller's bytes, which must outlive it.
  GMemoryRecordStream(const void* data, size_t size);
  ~GMemoryRecordStream() override;

  int readRaw(int count, void* dst) override;
  int writeRaw(int count, const void* src) override;

  // What was written so far.
  const std::vector<uint8_t>& written() const { return m_buffer; }
  // Bytes not read yet.
  size_t remaining() const;

 private:
  std::vector<uint8_t> m_buffer;
  const uint8_t* m_data;
  size_t m_size;
  size_t m_position = 0;
  bool m_ownsBytes;
};
