// GArena: chunks linked head first, each taken from front to back and never revisited.
#include "drawcore/GArena.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "drawcore/GException.h"

struct GArena::Chunk {
  Chunk* next;
  uint8_t* cursor;
  int32_t remaining;
};

GArena::GArena(int32_t chunkSize) : m_chunkSize(chunkSize > 0 ? chunkSize : 0) {}

GArena::~GArena() { reset(); }

void* GArena::take(int32_t length, const void* source) {
  if (length < 0) throw GBadParamException(length);
  if (!m_head || m_head->remaining < length) {
    if (m_chunkSize < length) m_chunkSize = length;
    void* block = std::malloc(sizeof(Chunk) + static_cast<size_t>(m_chunkSize));
    if (!block) return nullptr;
    Chunk* chunk = static_cast<Chunk*>(block);
    chunk->next = m_head;
    chunk->cursor = reinterpret_cast<uint8_t*>(chunk + 1);
    chunk->remaining = m_chunkSize;
    m_head = chunk;
  }
  uint8_t* p = m_head->cursor;
  m_head->cursor += length;
  m_head->remaining -= length;
  if (source && length > 0) std::memcpy(p, source, length);
  return p;
}

void* GArena::alloc(int32_t length, const void* source) {
  void* p = take(length, source);
  if (!p) throw std::bad_alloc();
  return p;
}

void* GArena::allocNoThrow(int32_t length, const void* source) { return take(length, source); }

void GArena::reset() {
  while (m_head) {
    Chunk* next = m_head->next;
    std::free(m_head);
    m_head = next;
  }
}

int32_t GArena::headRemaining() const { return m_head ? m_head->remaining : 0; }
