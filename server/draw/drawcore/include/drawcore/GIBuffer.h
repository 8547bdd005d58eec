// GIBuffer: the pixel buffer a drawing context draws into, called by slot (declaration order).
#pragma once
#include <cstdint>

#include "drawcore/CRefCnt.h"
#include "drawcore/GColor.h"
#include "drawcore/GImage.h"
#include "drawcore/drawcore_export.h"

class GIColorTable;

class DRAWCORE_EXPORT GIBuffer : public CRefCnt {
 public:
  GIBuffer();
  ~GIBuffer() override;

  virtual int getWidth() = 0;
  virtual int getHeight() = 0;
  // Bytes per row x height.
  virtual int getSize() = 0;
  virtual int getBytesPerRow() = 0;
  // Bits per pixel: 4, 8 or 32.
  virtual int getColorDepth() = 0;
  virtual uint8_t* getPixels() = 0;
  // The palette the buffer owns, or null when it is not 8 bits per pixel.
  virtual GColorTable* getColorTable() = 0;
  // A new colour table object over the palette, or null when not 8 bits per pixel.
  virtual GIColorTable* getColorTable2() = 0;
  // A new image holding that part of the buffer, or null.
  virtual GImage* getImage(int x1, int y1, int x2, int y2) = 0;
};
