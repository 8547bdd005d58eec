// CShpList over a vector: geometric growth, so a search answering millions of features copies
// each value a bounded number of times.
#include "shapeaccess/CShpList.h"

#include <algorithm>
#include <new>

namespace {
const size_t kInitialCapacity = 1000;
}

CShpList::CShpList() {
  try {
    m_values.reserve(kInitialCapacity);
  } catch (const std::bad_alloc&) {
    // The list starts without room; insert reports memory that cannot be had.
  }
}

int CShpList::insert(int32_t n) {
  try {
    m_values.push_back(n);
  } catch (const std::bad_alloc&) {
    return 0;
  }
  return 1;
}

int32_t CShpList::next() { return m_cursor < m_values.size() ? m_values[m_cursor++] : -1; }

void CShpList::sort() { std::sort(m_values.begin(), m_values.end()); }

const int32_t* CShpList::search(int32_t n) const {
  const auto it = std::lower_bound(m_values.begin(), m_values.end(), n);
  return it != m_values.end() && *it == n ? &*it : nullptr;
}
