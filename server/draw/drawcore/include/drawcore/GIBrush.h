// GIBrush: fills, called by slot (declaration order).
#pragma once
#include "drawcore/CRefCnt.h"
#include "drawcore/GColor.h"
#include "drawcore/GImage.h"
#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT GIBrush : public CRefCnt {
 public:
  GIBrush();
  ~GIBrush() override;

  virtual void setSolid(const GColor& color, bool antiAliased) = 0;
  // 0 bdiagonal, 1 cross, 2 diagcross, 3 fdiagonal, 4 horizontal, 5 vertical, 6 lightgray, 7 gray, 8 darkgray.
  virtual void setHatch(int style, const GColor& color, int interval) = 0;
  // The image tiled as fill; the brush takes its own reference.
  virtual void setImage(GImage* image, bool antiAliased, bool filtered) = 0;
  // Two-colour gradient: 0 bdiagonal, 1 fdiagonal, 2 horizontal, 3 vertical.
  virtual void setGradient(int direction, const GColor& start, const GColor& end) = 0;
  virtual void setColor(const GColor& color) = 0;
  virtual GColor& getColor(GColor& out) = 0;
  virtual void setAntialiasing(bool on) = 0;
  virtual bool isAntialiased() = 0;
  virtual void setInterval(int interval) = 0;
  virtual int getInterval() = 0;
  // The tile image with a reference for the caller, or null.
  virtual GImage* getImage() = 0;
  // Scale of hatch spacing, hatch line width and image tiles.
  virtual void setScale(double scale) = 0;
  virtual double getScale() = 0;
};
