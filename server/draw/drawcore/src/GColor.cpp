// GColorTable: copying and the bounds of entry access.
#include "drawcore/GColor.h"

#include <algorithm>

GColorTable::GColorTable(const GColorTable& other) : m_count(other.m_count) {
  // The count may be out of range (it is stored as it comes): copy no entry beyond the capacity.
  std::copy_n(other.m_entries, std::clamp(other.m_count, 0, kCapacity), m_entries);
}

void GColorTable::setColorAt(int32_t index, uint8_t red, uint8_t green, uint8_t blue) {
  if (holds(index)) m_entries[index].SetRGB(red, green, blue);
}

GColor* GColorTable::getColorAt(int32_t index) { return holds(index) ? &m_entries[index] : nullptr; }

const GColor* GColorTable::getColorAt(int32_t index) const { return holds(index) ? &m_entries[index] : nullptr; }
