// GIPen: outlines, called by slot (declaration order).
#pragma once
#include "drawcore/CRefCnt.h"
#include "drawcore/GColor.h"
#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT GIPen : public CRefCnt {
 public:
  GIPen();
  ~GIPen() override;

  // Line pattern: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 dash-dot-dot-dot.
  virtual void setType(int type) = 0;
  virtual void setPen(int type, const GColor& color, int width, bool antiAliased, int interval) = 0;
  // Line ends: 0 butt, 1 round, 2 square.
  virtual void setCapType(int cap) = 0;
  // Corners: 0 round, 1 miter, 2 bevel.
  virtual void setJoinType(int join) = 0;
  virtual GColor& getColor(GColor& out) = 0;
  virtual void setColor(const GColor& color) = 0;
  virtual int getWidth() = 0;
  virtual void setWidth(int width) = 0;
  virtual void setAntialiasing(bool on) = 0;
  virtual bool isAntialiased() = 0;
  // Pattern interval in pixels.
  virtual int getInterval() = 0;
  virtual void setInterval(int interval) = 0;
};
