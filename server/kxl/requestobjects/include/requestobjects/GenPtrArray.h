// GenPtrArray: the layers of one map configuration, as the service fills them, in which a
// dataset finds the layer it takes its data from. It holds no references: the service owns
// the layers and keeps them alive while the array is in use.
#pragma once
#include <vector>

#include "corekit/VemMemory.h"
#include "requestobjects/requestobjects_export.h"

class CKxlLayer;

class REQUESTOBJECTS_EXPORT GenPtrArray {
 public:
  VEM_CLASS_ALLOCATOR
  void add(CKxlLayer* layer) { m_layers.push_back(layer); }
  int getCount() const { return static_cast<int>(m_layers.size()); }
  // Null when `index` is out of range.
  CKxlLayer* getAt(int index) const {
    return index < 0 || index >= getCount() ? nullptr : m_layers[static_cast<size_t>(index)];
  }

 private:
  std::vector<CKxlLayer*> m_layers;
};
