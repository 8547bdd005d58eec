// GChunkedList: an append-only array of fixed-size elements stored in blocks, so elements never
// move (glyph lists, font name records), with its iterator.
#pragma once
#include <cstdint>

#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT GChunkedList {
 public:
  // Sizes below 1 are taken as 1.
  GChunkedList(int32_t elementSize, int32_t elementsPerBlock);
  ~GChunkedList();
  GChunkedList(const GChunkedList&) = delete;
  GChunkedList& operator=(const GChunkedList&) = delete;

  // A new uninitialised element at the end; allocation failure throws std::bad_alloc.
  void* append();
  // Copies the elements in order to `destination` when it is not null; returns count x element size.
  int64_t copyTo(void* destination) const;
  void freeBlocks();

  int32_t count() const { return m_count; }
  int32_t elementSize() const { return m_elementSize; }

 private:
  friend class GChunkedListIterator;
  struct Block;

  Block* m_head = nullptr;
  Block* m_tail = nullptr;
  int32_t m_elementSize;
  int32_t m_elementsPerBlock;
  int32_t m_count = 0;
};

class DRAWCORE_EXPORT GChunkedListIterator {
 public:
  explicit GChunkedListIterator(const GChunkedList& list);
  // The next element in append order, or null after the last.
  void* next();

 private:
  const GChunkedList& m_list;
  const GChunkedList::Block* m_block;
  uint8_t* m_element;
};
