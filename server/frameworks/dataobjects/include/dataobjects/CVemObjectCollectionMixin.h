// CVemObjectCollectionMixin: the indexed array of object references behind every
// collection class of the data objects. It has no spare capacity: the array always has
// exactly getObjectCount() entries.
#pragma once
#include "corekit/IVemObject.h"
#include "corekit/VemMemory.h"
#include "dataobjects/VemRefArray.h"
#include "dataobjects/dataobjects_export.h"

class DATAOBJECTS_EXPORT CVemObjectCollectionMixin {
 public:
  VEM_CLASS_ALLOCATOR

  CVemObjectCollectionMixin() = default;
  // `n` empty entries.
  explicit CVemObjectCollectionMixin(unsigned long n);
  // The `n` pointers, each non-null one with a reference added.
  CVemObjectCollectionMixin(IVemObject** objects, unsigned long n);
  // A deep copy: every entry cloned, empty entries stay empty.
  CVemObjectCollectionMixin(const CVemObjectCollectionMixin& other);
  CVemObjectCollectionMixin& operator=(const CVemObjectCollectionMixin&) = delete;
  virtual ~CVemObjectCollectionMixin() = default;

  // Stores `object` with a reference of its own at `index`, releasing what was there;
  // an index at or past the end grows the array to index + 1 with empty entries between.
  // 1 on success; 0 for a negative index or when the array cannot grow (nothing changes).
  int set(int index, IVemObject* object);
  // Appends `object`.
  int add(IVemObject* object) { return set(getObjectCount(), object); }
  // The entry with a reference for the caller; null out of range or for an empty entry.
  IVemObject* getObject(int index) const;
  int getObjectCount() const { return static_cast<int>(m_objects.size()); }

 private:
  VemRefArray<IVemObject> m_objects;
};
