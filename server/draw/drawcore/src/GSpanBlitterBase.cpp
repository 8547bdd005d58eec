// The span blitter interface's base behaviour and the device record with its coverage row.
#include "drawcore/GISpanBlitter.h"

#include <algorithm>
#include <new>

GISpanBlitter::~GISpanBlitter() = default;

void GISpanBlitter::blitRect(int y, int x, int width, int height) {
  for (int i = 0; i < height; ++i) blitRow(y + i, x, width);
}

const GPixelBlock* GISpanBlitter::getSolidColor(uint32_t*) { return nullptr; }

bool GISpanBlitter::retarget(const GPixelBlock&, const GInk&, bool) { return false; }

namespace {

// Eight spare bytes past the rounded width: the coverage writer may touch one group beyond.
size_t coverageBytes(int width) { return static_cast<size_t>((std::max(width, 0) + 7) & ~7) + 8; }

}  // namespace

GSpanBlitterBase::GSpanBlitterBase(const GPixelBlock& device, bool antiAlias) : m_device(device) {
  if (antiAlias) {
    m_coverageBytes = coverageBytes(device.width);
    m_coverageRow.reset(new uint8_t[m_coverageBytes]());
  }
}

bool GSpanBlitterBase::takeDevice(const GPixelBlock& device) {
  // A coverage row made for a narrower device would be written past its end.
  if (m_coverageRow && coverageBytes(device.width) > m_coverageBytes) {
    std::unique_ptr<uint8_t[]> wider(new (std::nothrow) uint8_t[coverageBytes(device.width)]());
    if (!wider) return false;
    m_coverageRow = std::move(wider);
    m_coverageBytes = coverageBytes(device.width);
  }
  m_device = device;
  return true;
}

GSpanBlitterBase::~GSpanBlitterBase() = default;
