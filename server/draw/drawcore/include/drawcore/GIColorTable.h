// GIColorTable: a palette object handed out by 8-bit buffers, called by slot (declaration order).
#pragma once
#include "drawcore/CRefCnt.h"
#include "drawcore/GColor.h"
#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT GIColorTable : public CRefCnt {
 public:
  GIColorTable();
  ~GIColorTable() override;

  virtual int getCount() = 0;
  virtual void setCount(int count) = 0;
  virtual void setColorAt(int index, const GColor& color) = 0;
  // The default 256 colours.
  virtual void setDefault() = 0;
  virtual bool getColorAt(int index, GColor& out) = 0;
  // Index of the nearest colour.
  virtual int findColor(const GColor& color) = 0;
};
