// GIFont: text, called by slot (declaration order). Texts are null-terminated UTF-16.
#pragma once
#include "drawcore/CRefCnt.h"
#include "drawcore/GColor.h"
#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT GIFont : public CRefCnt {
 public:
  GIFont();
  ~GIFont() override;

  virtual bool setFont(const char16_t* faceName, int size, int style, int effect) = 0;
  virtual bool setFaceName(const char16_t* faceName) = 0;
  // Size in pixels.
  virtual void setSize(double size) = 0;
  // Flags: 1 bold, 2 italic, 4 underline, 8 outline, 16 anti-aliased, 32 glyph-by-glyph positioning.
  virtual void setStyle(int style) = 0;
  // 0 none, 1 glow with outline, 2 shadow.
  virtual void setEffect(int effect) = 0;
  virtual double getSize() = 0;
  virtual int getStyle() = 0;
  virtual int getEffect() = 0;
  virtual void setBoldFactor(float factor) = 0;
  virtual void setItalicShear(float shear) = 0;
  virtual void setWidthScale(float scale) = 0;
  virtual void setOutlineSpacing(float spacing) = 0;
  virtual void setOutlineWidth(float width) = 0;
  virtual void setUnderline(float underline) = 0;
  virtual void setUnderlineOffset(float offset) = 0;
  virtual void setColor(const GColor& color) = 0;
  virtual GColor& getColor(GColor& out) = 0;
  virtual void setGlowColor(const GColor& color) = 0;
  virtual void setGlowOutlineColor(const GColor& color) = 0;
  virtual void setGlowOutlineWidth(float width) = 0;
  virtual void setGlowRadius(float inner, float outer) = 0;
  // The outer glow radius.
  virtual float getGlowRadius() = 0;
  virtual void setShadowColor(const GColor& color) = 0;
  // Each pointer may be null.
  virtual void MeasureText(const char16_t* text, double* width, double* height, double* x, double* y) = 0;
  // Number of installed faces.
  virtual int getFaceCount() = 0;
  // Writes the face's null-terminated name into `name`, which holds `capacity` units: a face name read
  // from a font file is never written past the caller's buffer. False for an unknown index.
  virtual bool getFaceName(int index, char16_t* name, int capacity) = 0;
};
