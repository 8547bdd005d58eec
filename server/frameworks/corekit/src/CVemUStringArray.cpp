// CVemUStringArray: growable array of Unicode strings.
#include "corekit/CVemUStringArray.h"

#include <climits>
#include <new>

namespace {
// Small arrays grow 16 slots at a time; large ones by half their size, so that filling
// an array from a long request list copies each string a bounded number of times.
constexpr int kGrowth = 16;

int grownCapacity(int capacity) {
  int step = capacity / 2 > kGrowth ? capacity / 2 : kGrowth;
  return capacity > INT_MAX - step ? INT_MAX : capacity + step;
}

// The slots are allocated through the class allocator of CVemUString.
CVemUString* allocateSlots(int capacity) { return new CVemUString[capacity]; }
}  // namespace

CVemUStringArray::CVemUStringArray(int capacity) {
  if (capacity > 0) {
    m_slots = allocateSlots(capacity);
    if (m_slots) m_capacity = capacity;
  }
}

CVemUStringArray::CVemUStringArray(const CVemUStringArray& other) { *this = other; }

CVemUStringArray& CVemUStringArray::operator=(const CVemUStringArray& other) {
  if (this == &other) return *this;
  clear();
  if (other.m_capacity > 0) {
    m_slots = allocateSlots(other.m_capacity);
    if (!m_slots) return *this;
    m_capacity = other.m_capacity;
    for (int i = 0; i < other.m_count; ++i) m_slots[i] = other.m_slots[i];
    m_count = other.m_count;
  }
  return *this;
}

CVemUStringArray::~CVemUStringArray() { clear(); }

void CVemUStringArray::clear() {
  delete[] m_slots;
  m_slots = nullptr;
  m_count = 0;
  m_capacity = 0;
}

CVemUString& CVemUStringArray::get(int i) {
  if (i < 0 || i >= m_count) {
    m_spare.remove();
    return m_spare;
  }
  return m_slots[i];
}

const CVemUString& CVemUStringArray::get(int i) const {
  if (i < 0 || i >= m_count) return m_spare;
  return m_slots[i];
}

int CVemUStringArray::set(CVemUString& s, int i) {
  if (i < 0 || i >= m_count) return 0;
  m_slots[i] = s;
  return 1;
}

void CVemUStringArray::grow(int capacity) {
  CVemUString* slots = allocateSlots(capacity);
  if (!slots) return;
  for (int i = 0; i < m_count; ++i) slots[i] = m_slots[i];
  delete[] m_slots;
  m_slots = slots;
  m_capacity = capacity;
}

void CVemUStringArray::add(const CVemUString& s) {
  if (m_count >= m_capacity) grow(grownCapacity(m_capacity));
  if (m_count >= m_capacity) return;
  m_slots[m_count] = s;
  m_slots[m_count].trim();
  ++m_count;
}

void CVemUStringArray::add(const UChar* text, long length) { add(CVemUString(text, length)); }

void CVemUStringArray::add(CVemUStringArray* other, int unique) {
  if (!other) return;
  // Read the count first: `other` may be this array.
  const int count = other->m_count;
  for (int i = 0; i < count; ++i) {
    CVemUString s(other->m_slots[i]);
    if (unique && find(s) >= 0) continue;
    add(s);
  }
}

int CVemUStringArray::find(const CVemUString& s) const {
  for (int i = 0; i < m_count; ++i)
    if (m_slots[i].isEqualTo(s)) return i;
  return -1;
}

int CVemUStringArray::remove(int i) {
  if (i < 0 || i >= m_count) return 0;
  for (int k = i; k + 1 < m_count; ++k) m_slots[k] = m_slots[k + 1];
  --m_count;
  m_slots[m_count] = CVemUString();
  return 1;
}

int CVemUStringArray::remove(CVemUString& s, int all) {
  int found = find(s);
  if (found < 0) return 0;
  remove(found);
  if (!all) return 1;
  while ((found = find(s)) >= 0) remove(found);
  return 0;
}
