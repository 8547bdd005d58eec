// GISpanBlitter: the sink of every filled shape: the scan converters reduce a path, rectangle or
// hairline to horizontal runs and hand each to a span blitter, which writes the device pixels.
// GSpanBlitterBase holds what every blitter over a device shares.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include "drawcore/CRefCnt.h"
#include "drawcore/GPixelBlock.h"
#include "drawcore/drawcore_export.h"

class GInk;

class DRAWCORE_EXPORT GISpanBlitter : public CRefCnt {
 public:
  ~GISpanBlitter() override;
  // Pixels x .. x + count - 1 of row y (row first, then column).
  virtual void blitRow(int y, int x, int count) = 0;
  // blitRow(y + i, x, width) for i = 0 .. height - 1 in increasing order.
  virtual void blitRect(int y, int x, int width, int height);
  // A plain fill answers its device pixel value and its device, which lets hairlines and pen
  // sweeps store pixels directly; every other blitter answers null.
  virtual const GPixelBlock* getSolidColor(uint32_t* pixelOut);
  // Whether the blitter can be reused, set up for this device and ink; the base answers false.
  virtual bool retarget(const GPixelBlock& device, const GInk& ink, bool antiAlias);
};

class DRAWCORE_EXPORT GSpanBlitterBase : public GISpanBlitter {
 public:
  // With antiAlias a coverage row of ((width + 7) & ~7) + 8 bytes, which the anti-aliasing scan
  // converter fills for columns x .. x + count - 1 before it calls blitRow(y, x, count).
  GSpanBlitterBase(const GPixelBlock& device, bool antiAlias);
  ~GSpanBlitterBase() override;

  const GPixelBlock& device() const { return m_device; }
  uint8_t* coverageRow() const { return m_coverageRow.get(); }

 protected:
  uint8_t* rowAddress(int y) const {
    return static_cast<uint8_t*>(m_device.pixels) + static_cast<int64_t>(y) * m_device.rowBytes;
  }

  // Takes the device a retargeted blitter draws on next, widening the coverage row when the new
  // device is wider than the row; false (the blitter unchanged) when that allocation fails.
  bool takeDevice(const GPixelBlock& device);

  GPixelBlock m_device;

 private:
  std::unique_ptr<uint8_t[]> m_coverageRow;
  size_t m_coverageBytes = 0;
};
