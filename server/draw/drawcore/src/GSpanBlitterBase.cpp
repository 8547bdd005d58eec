// The span blitter interface's base behaviour and the device record with its coverage row.
#include "drawcore/GISpanBlitter.h"

#include <algorithm>

GISpanBlitter::~GISpanBlitter() = default;

void GISpanBlitter::blitRect(int y, int x, int width, int height) {
  for (int i = 0; i < height; ++i) blitRow(y + i, x, width);
}

const GPixelBlock* GISpanBlitter::getSolidColor(uint32_t*) { return nullptr; }

bool GISpanBlitter::retarget(const GPixelBlock&, const GInk&, bool) { return false; }

GSpanBlitterBase::GSpanBlitterBase(const GPixelBlock& device, bool antiAlias) : m_device(device) {
  // Eight spare bytes past the rounded width: the coverage writer may touch one group beyond.
  if (antiAlias) m_coverageRow.reset(new uint8_t[((std::max(device.width, 0) + 7) & ~7) + 8]());
}

GSpanBlitterBase::~GSpanBlitterBase() = default;
