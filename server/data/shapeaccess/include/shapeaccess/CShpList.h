// CShpList: the feature numbers a spatial search answers, in a growable array with a read cursor.
#pragma once
#include <cstdint>
#include <vector>

#include "corekit/VemMemory.h"
#include "shapeaccess/shapeaccess_export.h"

class SHAPEACCESS_EXPORT CShpList {
 public:
  VEM_CLASS_ALLOCATOR

  CShpList();

  // Appends a value; 1, or 0 (the list unchanged) when memory runs out.
  int insert(int32_t n);
  // Puts the cursor before the first value.
  void reset() { m_cursor = 0; }
  // The next value, or -1 after the last.
  int32_t next();
  // Sorts the values ascending.
  void sort();
  // On a sorted list: the value equal to n, or null.
  const int32_t* search(int32_t n) const;
  int getCount() const { return static_cast<int>(m_values.size()); }

 private:
  std::vector<int32_t> m_values;
  size_t m_cursor = 0;
};
