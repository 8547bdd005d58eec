// A doubly linked list of object references walked with positions.
#pragma once
#include "corekit/IVemObject.h"
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "corekit/corekit_export.h"

// A node of the list; the list holds its object's reference here.
struct CVemPosition {
  VemRef<IVemObject> object;
  CVemPosition* previous;
  CVemPosition* next;
};

class COREKIT_EXPORT CVemObjectList : public IVemObject {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR
  CVemObjectList() = default;

  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }

  // Appends `object` with a reference of the list's own; null is ignored.
  void add(IVemObject* object);
  CVemPosition* getHeadPosition() const { return m_head; }
  // The object at `pos` with a reference; `pos` moves on (null after the last).
  IVemObject* getNext(CVemPosition*& pos) const;
  IVemObject* getAt(int i) const;
  int getCount() const { return m_count; }
  int isEmpty() const { return m_count <= 0 ? 1 : 0; }
  bool removeAt(CVemPosition* pos);
  bool removeAt(int i);
  bool removeObj(IVemObject* object);
  void removeAll();

 protected:
  ~CVemObjectList() override { removeAll(); }

 private:
  COREKIT_NO_EXPORT CVemPosition* positionAt(int i) const;

  CVemPosition* m_head = nullptr;
  CVemPosition* m_tail = nullptr;
  int m_count = 0;
};
