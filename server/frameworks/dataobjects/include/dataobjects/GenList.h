// GenList: a doubly linked list of plain values with one cursor. The list copies the
// values in and owns only its nodes: it adds no reference and releases nothing.
#pragma once
#include <new>

template <class T>
class GenList {
 public:
  GenList() = default;
  GenList(const GenList& other) { appendAll(other); }
  GenList& operator=(const GenList& other) {
    if (this != &other) {
      removeAll();
      appendAll(other);
    }
    return *this;
  }
  virtual ~GenList() { removeAll(); }

  int getCount() const { return m_count; }
  int isEmpty() const { return m_count == 0; }

  // 1 on success, 0 when no node could be allocated (the list is then unchanged).
  int addTail(const T& value) {
    Node* node = new (std::nothrow) Node{nullptr, m_tail, value};
    if (!node) return 0;
    if (m_tail)
      m_tail->next = node;
    else
      m_head = node;
    m_tail = node;
    ++m_count;
    return 1;
  }
  int addHead(const T& value) {
    Node* node = new (std::nothrow) Node{m_head, nullptr, value};
    if (!node) return 0;
    if (m_head)
      m_head->prev = node;
    else
      m_tail = node;
    m_head = node;
    ++m_count;
    return 1;
  }
  // 0 without a cursor; the cursor stays on its node.
  int addBeforeCursor(const T& value) {
    if (!m_cursor || !m_count) return 0;
    Node* node = new (std::nothrow) Node{m_cursor, m_cursor->prev, value};
    if (!node) return 0;
    if (m_cursor->prev)
      m_cursor->prev->next = node;
    else
      m_head = node;
    m_cursor->prev = node;
    ++m_count;
    return 1;
  }
  int addAfterCursor(const T& value) {
    if (!m_cursor || !m_count) return 0;
    Node* node = new (std::nothrow) Node{m_cursor->next, m_cursor, value};
    if (!node) return 0;
    if (m_cursor->next)
      m_cursor->next->prev = node;
    else
      m_tail = node;
    m_cursor->next = node;
    ++m_count;
    return 1;
  }

  // 0 on an empty list; a cursor on the removed node moves to its next (null for the tail).
  int removeHead(T& value) {
    if (!m_head) return 0;
    value = m_head->value;
    unlink(m_head);
    return 1;
  }
  int removeTail(T& value) {
    if (!m_tail) return 0;
    value = m_tail->value;
    unlink(m_tail);
    return 1;
  }
  int removeAtCursor(T& value) {
    if (!m_cursor || !m_count) return 0;
    value = m_cursor->value;
    unlink(m_cursor);
    return 1;
  }
  int removeAll() {
    while (m_head) {
      Node* next = m_head->next;
      delete m_head;
      m_head = next;
    }
    m_tail = m_cursor = nullptr;
    m_count = 0;
    return 1;
  }

  // Each returns whether the cursor is on a node afterwards.
  int setCursorAtHead() {
    m_cursor = m_head;
    return m_cursor != nullptr;
  }
  int setCursorAtTail() {
    m_cursor = m_tail;
    return m_cursor != nullptr;
  }
  int setCursorNext() {
    if (m_cursor) m_cursor = m_cursor->next;
    return m_cursor != nullptr;
  }
  int setCursorPrev() {
    if (m_cursor) m_cursor = m_cursor->prev;
    return m_cursor != nullptr;
  }
  int cursorValid() const { return m_cursor != nullptr; }
  int getAtCursor(T& value) const {
    if (!m_cursor || !m_count) return 0;
    value = m_cursor->value;
    return 1;
  }
  int getAtCursor(const T*& value) const {
    if (!m_cursor || !m_count) return 0;
    value = &m_cursor->value;
    return 1;
  }
  void setAtCursor(T& value) {
    if (m_cursor && m_count) m_cursor->value = value;
  }

 private:
  struct Node {
    Node* next;
    Node* prev;
    T value;
  };

  void appendAll(const GenList& other) {
    for (Node* node = other.m_head; node; node = node->next) addTail(node->value);
  }
  void unlink(Node* node) {
    if (m_cursor == node) m_cursor = node->next;
    if (node->prev)
      node->prev->next = node->next;
    else
      m_head = node->next;
    if (node->next)
      node->next->prev = node->prev;
    else
      m_tail = node->prev;
    delete node;
    --m_count;
  }

  Node* m_tail = nullptr;
  Node* m_head = nullptr;
  Node* m_cursor = nullptr;
  int m_count = 0;
};
