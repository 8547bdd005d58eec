// GColorTableData: the default palette and the inverse colour lookup.
#include "drawcore/GColorTableData.h"

#include <algorithm>
#include <cstring>

#include "drawcore/GException.h"

namespace {

constexpr uint32_t opaque(uint32_t red, uint32_t green, uint32_t blue) {
  return 0xFF000000u | red << 16 | green << 8 | blue;
}

// 216 colours of a 6 x 6 x 6 cube, five blocks of six pure and mixed tints, ten greys.
std::vector<uint32_t> defaultPalette() {
  static const uint32_t cube[] = {0, 51, 102, 153, 204, 255};
  static const uint32_t tints[] = {25, 76, 127, 178, 229};
  static const uint32_t greys[] = {17, 34, 68, 85, 119, 136, 170, 187, 221, 238};
  std::vector<uint32_t> colors;
  colors.reserve(GColorTableData::kMaxColors);
  for (uint32_t r : cube)
    for (uint32_t g : cube)
      for (uint32_t b : cube) colors.push_back(opaque(r, g, b));
  for (uint32_t v : tints) {
    colors.insert(colors.end(), {opaque(v, 0, 0), opaque(0, v, 0), opaque(0, 0, v), opaque(v, v, 0), opaque(v, 0, v),
                                 opaque(0, v, v)});
  }
  for (uint32_t v : greys) colors.push_back(opaque(v, v, v));
  return colors;
}

}  // namespace

GColorTableData::GColorTableData() = default;
GColorTableData::~GColorTableData() = default;

void GColorTableData::setCount(int n) {
  n = std::clamp(n, 0, kMaxColors);
  if (n == count()) return;
  m_colors.assign(n, 0);
  m_lookup.reset();
}

void GColorTableData::setColors(int start, int n, const uint32_t* colors) {
  if (start < 0 || n < 0) throw GBadParamException(start < 0 ? start : n);
  if (start >= count()) return;
  const int copied = std::min(n, count() - start);
  if (copied > 0 && !colors) throw GNilParamException();
  std::copy_n(colors, copied, m_colors.begin() + start);
  m_lookup.reset();
}

void GColorTableData::setDefaultColors() {
  m_colors = defaultPalette();
  m_lookup.reset();
}

const uint8_t* GColorTableData::lookupTable() {
  if (m_lookup) return m_lookup.get();
  std::unique_ptr<uint8_t[]> table(new uint8_t[kLookupCells]);
  for (int key = 0; key < kLookupCells; ++key) {
    const int red = 17 * (key >> 8), green = 17 * ((key >> 4) & 0xF), blue = 17 * (key & 0xF);
    int best = 0;
    int bestDistance = -1;
    for (int i = 0; i < count(); ++i) {
      const int dr = red - static_cast<int>((m_colors[i] >> 16) & 0xFF);
      const int dg = green - static_cast<int>((m_colors[i] >> 8) & 0xFF);
      const int db = blue - static_cast<int>(m_colors[i] & 0xFF);
      const int distance = dr * dr + dg * dg + db * db;
      // Strictly nearer only: on equal distance the lower index stays.
      if (bestDistance < 0 || distance < bestDistance) {
        best = i;
        bestDistance = distance;
      }
    }
    table[key] = static_cast<uint8_t>(best);
  }
  m_lookup = std::move(table);
  return m_lookup.get();
}

uint8_t GColorTableData::nearestIndex(uint8_t red, uint8_t green, uint8_t blue) {
  return lookupTable()[(red >> 4) << 8 | (green & 0xF0) | blue >> 4];
}

uint8_t GColorTableData::nearestIndex(uint32_t pixel) {
  return nearestIndex(static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8), static_cast<uint8_t>(pixel));
}

uint8_t GColorTableData::nearestIndex(const GColor16& color) {
  return nearestIndex(static_cast<uint8_t>(color.red >> 8), static_cast<uint8_t>(color.green >> 8),
                      static_cast<uint8_t>(color.blue >> 8));
}

bool GColorTableData::sameColors(const GColorTableData& other) const {
  return this == &other || m_colors == other.m_colors;
}
