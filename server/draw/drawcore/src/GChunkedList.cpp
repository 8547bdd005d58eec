// GChunkedList: blocks linked in append order, each filled from begin to end.
#include "drawcore/GChunkedList.h"

#include <cstdlib>
#include <cstring>
#include <new>

struct GChunkedList::Block {
  Block* next;
  uint8_t* begin;
  uint8_t* cursor;  // end of the filled part
  uint8_t* end;     // end of the element space
};

GChunkedList::GChunkedList(int32_t elementSize, int32_t elementsPerBlock)
    : m_elementSize(elementSize > 0 ? elementSize : 1),
      m_elementsPerBlock(elementsPerBlock > 0 ? elementsPerBlock : 1) {}

GChunkedList::~GChunkedList() { freeBlocks(); }

void* GChunkedList::append() {
  if (!m_tail || m_tail->cursor == m_tail->end) {
    const size_t space = static_cast<size_t>(m_elementSize) * static_cast<size_t>(m_elementsPerBlock);
    Block* block = static_cast<Block*>(std::malloc(sizeof(Block) + space));
    if (!block) throw std::bad_alloc();
    block->next = nullptr;
    block->begin = block->cursor = reinterpret_cast<uint8_t*>(block + 1);
    block->end = block->begin + space;
    if (m_tail)
      m_tail->next = block;
    else
      m_head = block;
    m_tail = block;
  }
  void* element = m_tail->cursor;
  m_tail->cursor += m_elementSize;
  ++m_count;
  return element;
}

int64_t GChunkedList::copyTo(void* destination) const {
  const int64_t total = int64_t{m_count} * m_elementSize;
  if (!destination) return total;
  uint8_t* out = static_cast<uint8_t*>(destination);
  for (const Block* b = m_head; b; b = b->next) {
    const size_t filled = static_cast<size_t>(b->cursor - b->begin);
    std::memcpy(out, b->begin, filled);
    out += filled;
  }
  return total;
}

void GChunkedList::freeBlocks() {
  while (m_head) {
    Block* next = m_head->next;
    std::free(m_head);
    m_head = next;
  }
  m_tail = nullptr;
  m_count = 0;
}

GChunkedListIterator::GChunkedListIterator(const GChunkedList& list)
    : m_list(list), m_block(list.m_head), m_element(list.m_head ? list.m_head->begin : nullptr) {}

void* GChunkedListIterator::next() {
  if (!m_block) return nullptr;
  if (m_element == m_block->end) {
    m_block = m_block->next;
    if (!m_block) return nullptr;
    m_element = m_block->begin;
  }
  // A block filled only up to its cursor is the last one.
  if (m_element == m_block->cursor) return nullptr;
  uint8_t* element = m_element;
  m_element += m_list.m_elementSize;
  return element;
}
