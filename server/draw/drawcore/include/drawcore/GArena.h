// GArena: a bump allocator over a list of chunks that are freed all at once (font file scratch
// reads, glyph image pools). Pointers it hands out stay valid until reset or destruction.
#pragma once
#include <cstddef>
#include <cstdint>

#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT GArena {
 public:
  explicit GArena(int32_t chunkSize);
  ~GArena();
  GArena(const GArena&) = delete;
  GArena& operator=(const GArena&) = delete;

  // `length` bytes (not rounded up) from the head chunk, copied from `source` when it is not null.
  // A new chunk is started when the head has too little left; a request larger than the chunk size
  // raises the chunk size for later chunks too. Allocation failure throws std::bad_alloc; a
  // negative length throws GBadParamException.
  void* alloc(int32_t length, const void* source = nullptr);
  // The same, null when memory is exhausted.
  void* allocNoThrow(int32_t length, const void* source = nullptr);
  // Frees every chunk.
  void reset();

  int32_t chunkSize() const { return m_chunkSize; }
  // Bytes left in the head chunk (0 without chunks).
  int32_t headRemaining() const;

 private:
  struct Chunk;
  // Takes from the head chunk, starting one when needed; null when the allocation of a chunk fails.
  void* take(int32_t length, const void* source);

  int32_t m_chunkSize;
  Chunk* m_head = nullptr;
};
