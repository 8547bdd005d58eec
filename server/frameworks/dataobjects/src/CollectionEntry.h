// Reading a collection entry as the interface the collection hands out.
#pragma once
#include "corekit/VemRef.h"
#include "dataobjects/CVemObjectCollectionMixin.h"

namespace dataobjects {

// Entry `index` asked for interface `id`, with one reference for the caller; null out of
// range, for an empty entry, or for an entry that is not of that interface.
template <class I>
I* collectionEntry(const CVemObjectCollectionMixin& entries, int index, long id) {
  VemRef<IVemObject> entry(entries.getObject(index));
  if (!entry) return nullptr;
  return static_cast<I*>(entry->queryInterface(id));
}

}  // namespace dataobjects
