// CVemObjectList: appends at the tail, walks from the head.
#include "corekit/CVemObjectList.h"

void* CVemObjectList::queryInterface(long id) {
  if (id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemObject*>(this);
}

void CVemObjectList::add(IVemObject* object) {
  if (!object) return;
  CVemPosition* node = new CVemPosition{VemRef<IVemObject>::share(object), m_tail, nullptr};
  if (m_tail)
    m_tail->next = node;
  else
    m_head = node;
  m_tail = node;
  ++m_count;
}

IVemObject* CVemObjectList::getNext(CVemPosition*& pos) const {
  IVemObject* object = pos->object.shareRef();
  pos = pos->next;
  return object;
}

CVemPosition* CVemObjectList::positionAt(int i) const {
  if (i < 0 || i >= m_count) return nullptr;
  CVemPosition* node = m_head;
  while (i-- > 0 && node) node = node->next;
  return node;
}

IVemObject* CVemObjectList::getAt(int i) const {
  CVemPosition* node = positionAt(i);
  return node ? node->object.shareRef() : nullptr;
}

bool CVemObjectList::removeAt(CVemPosition* pos) {
  if (!pos) return false;
  if (pos->previous)
    pos->previous->next = pos->next;
  else
    m_head = pos->next;
  if (pos->next)
    pos->next->previous = pos->previous;
  else
    m_tail = pos->previous;
  delete pos;
  --m_count;
  return true;
}

bool CVemObjectList::removeAt(int i) { return removeAt(positionAt(i)); }

bool CVemObjectList::removeObj(IVemObject* object) {
  for (CVemPosition* node = m_head; node; node = node->next)
    if (node->object.get() == object) return removeAt(node);
  return false;
}

void CVemObjectList::removeAll() {
  while (m_head) removeAt(m_head);
}
