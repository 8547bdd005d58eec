// GIGraphic: the drawing context other libraries call by slot. The declaration order below is the
// slot order of the table of virtual operations (slot 0 is CRefCnt's destructor) and is a contract
// with the callers: no slot is added, removed or moved. Overloads that take points, rectangles or
// arrays call the primary form through its slot, so overriding the primary form changes both.
#pragma once
#include <cstdint>

#include "drawcore/CRefCnt.h"
#include "drawcore/GColor.h"
#include "drawcore/GImage.h"
#include "drawcore/GPoint.h"
#include "drawcore/drawcore_export.h"

class GIBuffer;
class GIPen;
class GIBrush;
class GIFont;

class DRAWCORE_EXPORT GIGraphic : public CRefCnt {
 public:
  GIGraphic();
  ~GIGraphic() override;

  // 1-4: the world window shown by the buffer ((x, y) its lower-left corner) and the pixel mode.
  virtual void setExtent(double x, double y, double width, double height) = 0;
  // False while no extent was ever set; each pointer may be null.
  virtual bool getExtent(double* x, double* y, double* width, double* height) = 0;
  // Non-zero: coordinates are pixels from the lower-left corner; 0: world coordinates.
  virtual void setPixelMode(int mode) = 0;
  virtual int getPixelMode() = 0;
  // 5-12: world and pixel units, without turning the y axis.
  virtual void toDevice(double& x, double& y) = 0;
  virtual void toDevicePoints(GPoint* points, int count);
  virtual void toWorld(double& x, double& y) = 0;
  virtual void toWorldPoints(GPoint* points, int count);
  virtual double& toWorldDX(double& length) = 0;
  virtual double& toWorldDY(double& length) = 0;
  virtual double& toDeviceDX(double& length) = 0;
  virtual double& toDeviceDY(double& length) = 0;
  // 13: line mode (0, 1, 2) handed to every pen created afterwards.
  virtual void setLineMode(int mode) = 0;
  // 14-17: new objects, each with one reference for the caller; a buffer of 4, 8 or 32 bits or null.
  virtual GIBuffer* CreateBuffer(int width, int height, int bitsPerPixel) = 0;
  virtual GIPen* CreatePen() = 0;
  virtual GIBrush* CreateBrush() = 0;
  virtual GIFont* CreateFont() = 0;
  // 18-21: the current objects with a reference for the caller, or null.
  virtual GIBuffer* getBuffer() = 0;
  virtual GIPen* getPen() = 0;
  virtual GIBrush* getBrush() = 0;
  virtual GIFont* getFont() = 0;
  // 22-25: the context takes its own reference; null switches drawing of that kind off.
  virtual void setBuffer(GIBuffer* buffer) = 0;
  virtual void setPen(GIPen* pen) = 0;
  virtual void setBrush(GIBrush* brush) = 0;
  virtual void setFont(GIFont* font) = 0;
  // 26-30: clipping.
  virtual void ResetClip() = 0;
  virtual void setClipRect(GRect rect) = 0;
  virtual void setClipOval(GRect rect) = 0;
  virtual void setClipPolygon(GPoint* points, int count) = 0;
  // Closed cubic curve path: points at multiples of 3 lie on the curve, the two between are controls.
  virtual void setClipCurve(GPoint* points, int count) = 0;
  // 31: every pixel gets the colour's red, green and blue.
  virtual void Clear(const GColor& color) = 0;
  // 32-36.
  virtual void DrawPoint(double x, double y) = 0;
  virtual void DrawPoint(GPoint point);
  virtual void DrawLine(double x1, double y1, double x2, double y2) = 0;
  virtual void DrawLine(GPoint from, GPoint to);
  virtual void DrawPolyline(GPoint* points, int count) = 0;
  // 37-41: fill with the brush, then outline with the pen.
  virtual void DrawRectangle(double x1, double y1, double x2, double y2) = 0;
  virtual void DrawRectangle(GPoint corner1, GPoint corner2);
  virtual void DrawRectangle(GRect rect);
  virtual void DrawPolygon(GRingList rings) = 0;
  virtual void DrawPolygon(GPoint* points, int count) = 0;
  // 42-48.
  virtual void DrawTriangle(double x1, double y1, double x2, double y2, double x3, double y3) = 0;
  virtual void DrawTriangle(GPoint p1, GPoint p2, GPoint p3);
  virtual void DrawEllipse(double x1, double y1, double x2, double y2) = 0;
  virtual void DrawEllipse(GPoint corner1, GPoint corner2);
  virtual void DrawEllipse(GRect rect);
  virtual void DrawCircle(double cx, double cy, double radius);
  virtual void DrawCircle(GPoint centre, double radius);
  // 49-54: angles in degrees; arcs with the pen only, pies filled and outlined.
  virtual void DrawArc(double x1, double y1, double x2, double y2, double start, double end) = 0;
  virtual void DrawArc(GPoint corner1, GPoint corner2, double start, double end);
  virtual void DrawArc(GRect rect, double start, double end);
  virtual void DrawPie(double x1, double y1, double x2, double y2, double start, double end) = 0;
  virtual void DrawPie(GPoint corner1, GPoint corner2, double start, double end);
  virtual void DrawPie(GRect rect, double start, double end);
  // 55-56: null-terminated UTF-16 text.
  virtual void DrawText(double x, double y, const char16_t* text, double angle) = 0;
  virtual void DrawText(GPoint at, const char16_t* text, double angle);
  // 57-58: cubic curve paths laid out as for setClipCurve.
  virtual void DrawCurve(GPoint* points, int count) = 0;
  virtual void DrawClosedCurve(GPoint* points, int count) = 0;
  // 59: placement 0 centred, 1 tiled, 2 stretched, 3-6 at a corner.
  virtual void DrawImage(GRect target, GImage* image, int placement, bool antiAliased, bool filtered,
                         bool ignoreImageAlpha) = 0;
};
