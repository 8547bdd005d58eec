// GMemoryRecordStream: raw bytes from a caller's range or to a buffer of its own.
#include "drawcore/GMemoryRecordStream.h"

#include <algorithm>
#include <cstring>

#include "drawcore/GException.h"

GMemoryRecordStream::GMemoryRecordStream() : m_data(nullptr), m_size(0), m_ownsBytes(true) {}

GMemoryRecordStream::GMemoryRecordStream(const void* data, size_t size)
    : m_data(static_cast<const uint8_t*>(data)), m_size(data ? size : 0), m_ownsBytes(false) {}

GMemoryRecordStream::~GMemoryRecordStream() = default;

size_t GMemoryRecordStream::remaining() const { return (m_ownsBytes ? m_buffer.size() : m_size) - m_position; }

int GMemoryRecordStream::readRaw(int count, void* dst) {
  if (count <= 0) return 0;
  const uint8_t* data = m_ownsBytes ? m_buffer.data() : m_data;
  const size_t n = std::min(static_cast<size_t>(count), remaining());
  if (n) std::memcpy(dst, data + m_position, n);
  m_position += n;
  return static_cast<int>(n);
}

int GMemoryRecordStream::writeRaw(int count, const void* src) {
  // A stream over the caller's bytes is read-only: a write there is a failed stream call.
  if (!m_ownsBytes) throw GOSException(-1);
  if (count <= 0) return 0;
  const uint8_t* bytes = static_cast<const uint8_t*>(src);
  m_buffer.insert(m_buffer.end(), bytes, bytes + count);
  return count;
}
