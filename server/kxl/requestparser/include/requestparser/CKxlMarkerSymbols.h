// The marker symbol elements that style points and acetate texts: SIMPLEMARKERSYMBOL,
// TRUETYPEMARKERSYMBOL, RASTERMARKERSYMBOL, CALLOUTMARKERSYMBOL and TEXTMARKERSYMBOL.
// Getters are declared in the slot order the map service calls them by.
#pragma once
#include "requestparser/KxlDocument.h"

#include "requestparser/CKxlRasterImage.h"
#include "requestparser/CKxlSymbolElement.h"

class REQUESTPARSER_EXPORT IKxlSimpleMarkerSymbol : public IKxlSymbol {
 public:
  virtual CKxlValue* getColor() = 0;
  virtual CKxlValue* getTransparency() = 0;
  virtual CKxlValue* getAntialiasing() = 0;
  virtual CKxlValue* getType() = 0;
  virtual CKxlValue* getWidth() = 0;
  virtual CKxlValue* getShadow() = 0;
  virtual CKxlValue* getOverlap() = 0;
  virtual CKxlValue* getGlowing() = 0;
  virtual CKxlValue* getOutline() = 0;
  virtual CKxlValue* getBlockout() = 0;
  virtual CKxlValue* getUseCentroid() = 0;
};

class REQUESTPARSER_EXPORT IKxlTrueTypeMarkerSymbol : public IKxlSymbol {
 public:
  virtual CKxlValue* getFont() = 0;
  virtual CKxlValue* getFontColor() = 0;
  virtual CKxlValue* getOutline() = 0;
  virtual CKxlValue* getGlowing() = 0;
  virtual CKxlValue* getBlockout() = 0;
  virtual CKxlValue* getTransparency() = 0;
  virtual CKxlValue* getAntialiasing() = 0;
  virtual CKxlValue* getShadow() = 0;
  virtual CKxlValue* getFontStyle() = 0;
  virtual CKxlValue* getFontSize() = 0;
  virtual CKxlValue* getAngle() = 0;
  virtual CKxlValue* getCharacter() = 0;
  virtual CKxlValue* getOverlap() = 0;
  virtual CKxlValue* getUseCentroid() = 0;
  virtual CKxlValue* getAngleField() = 0;
  virtual CKxlValue* getCharacterField() = 0;
  virtual CKxlValue* getRotateMethod() = 0;
  virtual CKxlValue* getHotspot() = 0;
};

class REQUESTPARSER_EXPORT IKxlRasterMarkerSymbol : public IKxlSymbol {
 public:
  virtual CKxlValue* getUrl() = 0;
  virtual CKxlValue* getImage() = 0;
  virtual CKxlValue* getAntialiasing() = 0;
  virtual CKxlValue* getTransparency() = 0;
  virtual CKxlValue* getOverlap() = 0;
  virtual CKxlValue* getSize() = 0;
  virtual CKxlValue* getHotspot() = 0;
  virtual CKxlValue* getShadow() = 0;
  virtual CKxlValue* getUseCentroid() = 0;
};

class REQUESTPARSER_EXPORT IKxlCalloutMarkerSymbol : public IKxlSymbol {
 public:
  virtual CKxlValue* getFontColor() = 0;
  virtual CKxlValue* getBackColor() = 0;
  virtual CKxlValue* getBoundaryColor() = 0;
  virtual CKxlValue* getTransparency() = 0;
  virtual CKxlValue* getShadow() = 0;
  virtual CKxlValue* getFont() = 0;
  virtual CKxlValue* getFontStyle() = 0;
  virtual CKxlValue* getInterval() = 0;
  virtual CKxlValue* getFontSize() = 0;
  virtual CKxlValue* getAntialiasing() = 0;
  virtual CKxlValue* getOutline() = 0;
  virtual CKxlValue* getGlowing() = 0;
};

class REQUESTPARSER_EXPORT IKxlTextMarkerSymbol : public IKxlSymbol {
 public:
  virtual CKxlValue* getFontColor() = 0;
  virtual CKxlValue* getBlockout() = 0;
  virtual CKxlValue* getOutline() = 0;
  virtual CKxlValue* getGlowing() = 0;
  virtual CKxlValue* getTransparency() = 0;
  virtual CKxlValue* getAntialiasing() = 0;
  virtual CKxlValue* getShadow() = 0;
  virtual CKxlValue* getFont() = 0;
  virtual CKxlValue* getFontStyle() = 0;
  virtual CKxlValue* getInterval() = 0;
  virtual CKxlValue* getFontSize() = 0;
  virtual CKxlValue* getOverlap() = 0;
  virtual CKxlValue* getPrintMode() = 0;
  virtual CKxlValue* getHAlignment() = 0;
  virtual CKxlValue* getVAlignment() = 0;
  virtual CKxlValue* getAngle() = 0;
};

class REQUESTPARSER_EXPORT CKxlSimpleMarkerSymbol
    : public CKxlSymbolElement<IKxlSimpleMarkerSymbol, IID_IKxlSimpleMarkerSymbol> {
 public:
  explicit CKxlSimpleMarkerSymbol(const CKxlParseContext* context) : CKxlSymbolElement(context) {}
  // Always 1: absent or malformed attributes stay unset.
  int read(const kxl::Node* element);
  // `type` is written always, empty when unset.
  void appendKxl(CVemUString& out, CFormatter* formatter) override;

  CKxlValue* getColor() override { return &m_color; }
  CKxlValue* getTransparency() override { return &m_transparency; }
  CKxlValue* getAntialiasing() override { return &m_antialiasing; }
  CKxlValue* getType() override { return &m_type; }
  CKxlValue* getWidth() override { return &m_width; }
  CKxlValue* getShadow() override { return &m_shadow; }
  CKxlValue* getOverlap() override { return &m_overlap; }
  CKxlValue* getGlowing() override { return &m_glowing; }
  CKxlValue* getOutline() override { return &m_outline; }
  CKxlValue* getBlockout() override { return &m_blockout; }
  CKxlValue* getUseCentroid() override { return &m_useCentroid; }

 private:
  friend struct kxl::AttributeTable<CKxlSimpleMarkerSymbol>;
  CKxlValue m_color{m_context.borrowFormatter()};
  CKxlValue m_transparency{m_context.borrowFormatter()};
  CKxlValue m_antialiasing{m_context.borrowFormatter()};
  CKxlValue m_type{m_context.borrowFormatter()};
  CKxlValue m_width{m_context.borrowFormatter()};
  CKxlValue m_shadow{m_context.borrowFormatter()};
  CKxlValue m_overlap{m_context.borrowFormatter()};
  CKxlValue m_glowing{m_context.borrowFormatter()};
  CKxlValue m_outline{m_context.borrowFormatter()};
  CKxlValue m_blockout{m_context.borrowFormatter()};
  CKxlValue m_useCentroid{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlTrueTypeMarkerSymbol
    : public CKxlSymbolElement<IKxlTrueTypeMarkerSymbol, IID_IKxlTrueTypeMarkerSymbol> {
 public:
  // `fieldQualifier` (empty: none) qualifies `characterfield` and `anglefield`.
  CKxlTrueTypeMarkerSymbol(const CVemUString& fieldQualifier, const CKxlParseContext* context)
      : CKxlSymbolElement(context), m_fieldQualifier(fieldQualifier) {}
  // 78 when neither `character` nor `characterfield` is set (nothing after them is read).
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  void unqualifyFieldNames() override;

  CKxlValue* getFont() override { return &m_font; }
  CKxlValue* getFontColor() override { return &m_fontColor; }
  CKxlValue* getOutline() override { return &m_outline; }
  CKxlValue* getGlowing() override { return &m_glowing; }
  CKxlValue* getBlockout() override { return &m_blockout; }
  CKxlValue* getTransparency() override { return &m_transparency; }
  CKxlValue* getAntialiasing() override { return &m_antialiasing; }
  CKxlValue* getShadow() override { return &m_shadow; }
  CKxlValue* getFontStyle() override { return &m_fontStyle; }
  CKxlValue* getFontSize() override { return &m_fontSize; }
  CKxlValue* getAngle() override { return &m_angle; }
  CKxlValue* getCharacter() override { return &m_character; }
  CKxlValue* getOverlap() override { return &m_overlap; }
  CKxlValue* getUseCentroid() override { return &m_useCentroid; }
  CKxlValue* getAngleField() override { return &m_angleField; }
  CKxlValue* getCharacterField() override { return &m_characterField; }
  CKxlValue* getRotateMethod() override { return &m_rotateMethod; }
  CKxlValue* getHotspot() override { return &m_hotspot; }

 private:
  friend struct kxl::AttributeTable<CKxlTrueTypeMarkerSymbol>;
  CKxlValue m_font{m_context.borrowFormatter()};
  CKxlValue m_fontColor{m_context.borrowFormatter()};
  CKxlValue m_outline{m_context.borrowFormatter()};
  CKxlValue m_glowing{m_context.borrowFormatter()};
  CKxlValue m_blockout{m_context.borrowFormatter()};
  CKxlValue m_transparency{m_context.borrowFormatter()};
  CKxlValue m_antialiasing{m_context.borrowFormatter()};
  CKxlValue m_shadow{m_context.borrowFormatter()};
  CKxlValue m_fontStyle{m_context.borrowFormatter()};
  CKxlValue m_fontSize{m_context.borrowFormatter()};
  CKxlValue m_angle{m_context.borrowFormatter()};
  CKxlValue m_character{m_context.borrowFormatter()};
  CKxlValue m_overlap{m_context.borrowFormatter()};
  CKxlValue m_useCentroid{m_context.borrowFormatter()};
  CKxlValue m_angleField{m_context.borrowFormatter()};
  CKxlValue m_characterField{m_context.borrowFormatter()};
  CKxlValue m_rotateMethod{m_context.borrowFormatter()};
  CKxlValue m_hotspot{m_context.borrowFormatter()};
  CVemUString m_fieldQualifier;
};

class REQUESTPARSER_EXPORT CKxlRasterMarkerSymbol
    : public CKxlSymbolElement<IKxlRasterMarkerSymbol, IID_IKxlRasterMarkerSymbol> {
 public:
  explicit CKxlRasterMarkerSymbol(const CKxlParseContext* context) : CKxlSymbolElement(context) {}
  // Always 1; neither `url` nor `image` is required.
  int read(const kxl::Node* element);
  // toString2 with the image written.
  void appendKxl(CVemUString& out, CFormatter* formatter) override { toString2(out, 1, formatter); }
  // `url` is written always (empty when unset); `image` only with `includeImage`.
  void toString2(CVemUString& out, int includeImage, CFormatter* formatter) override;

  CKxlValue* getUrl() override { return &m_raster.url; }
  CKxlValue* getImage() override { return &m_raster.image; }
  CKxlValue* getAntialiasing() override { return &m_raster.antialiasing; }
  CKxlValue* getTransparency() override { return &m_raster.transparency; }
  CKxlValue* getOverlap() override { return &m_overlap; }
  CKxlValue* getSize() override { return &m_size; }
  CKxlValue* getHotspot() override { return &m_hotspot; }
  CKxlValue* getShadow() override { return &m_shadow; }
  CKxlValue* getUseCentroid() override { return &m_useCentroid; }

 private:
  friend struct kxl::AttributeTable<CKxlRasterMarkerSymbol>;
  CKxlRasterImage m_raster{m_context.borrowFormatter()};
  CKxlValue m_overlap{m_context.borrowFormatter()};
  CKxlValue m_size{m_context.borrowFormatter()};
  CKxlValue m_hotspot{m_context.borrowFormatter()};
  CKxlValue m_shadow{m_context.borrowFormatter()};
  CKxlValue m_useCentroid{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlCalloutMarkerSymbol
    : public CKxlSymbolElement<IKxlCalloutMarkerSymbol, IID_IKxlCalloutMarkerSymbol> {
 public:
  explicit CKxlCalloutMarkerSymbol(const CKxlParseContext* context) : CKxlSymbolElement(context) {}
  int read(const kxl::Node* element);  // always 1
  void appendKxl(CVemUString& out, CFormatter* formatter) override;

  CKxlValue* getFontColor() override { return &m_fontColor; }
  CKxlValue* getBackColor() override { return &m_backColor; }
  CKxlValue* getBoundaryColor() override { return &m_boundaryColor; }
  CKxlValue* getTransparency() override { return &m_transparency; }
  CKxlValue* getShadow() override { return &m_shadow; }
  CKxlValue* getFont() override { return &m_font; }
  CKxlValue* getFontStyle() override { return &m_fontStyle; }
  CKxlValue* getInterval() override { return &m_interval; }
  CKxlValue* getFontSize() override { return &m_fontSize; }
  CKxlValue* getAntialiasing() override { return &m_antialiasing; }
  CKxlValue* getOutline() override { return &m_outline; }
  CKxlValue* getGlowing() override { return &m_glowing; }

 private:
  friend struct kxl::AttributeTable<CKxlCalloutMarkerSymbol>;
  CKxlValue m_fontColor{m_context.borrowFormatter()};
  CKxlValue m_backColor{m_context.borrowFormatter()};
  CKxlValue m_boundaryColor{m_context.borrowFormatter()};
  CKxlValue m_transparency{m_context.borrowFormatter()};
  CKxlValue m_shadow{m_context.borrowFormatter()};
  CKxlValue m_font{m_context.borrowFormatter()};
  CKxlValue m_fontStyle{m_context.borrowFormatter()};
  CKxlValue m_interval{m_context.borrowFormatter()};
  CKxlValue m_fontSize{m_context.borrowFormatter()};
  CKxlValue m_antialiasing{m_context.borrowFormatter()};
  CKxlValue m_outline{m_context.borrowFormatter()};
  CKxlValue m_glowing{m_context.borrowFormatter()};
};

// Made by the acetate TEXT object for its TEXTMARKERSYMBOL child, never by the factory.
class REQUESTPARSER_EXPORT CKxlTextMarkerSymbol
    : public CKxlSymbolElement<IKxlTextMarkerSymbol, IID_IKxlTextMarkerSymbol> {
 public:
  explicit CKxlTextMarkerSymbol(const CKxlParseContext* context) : CKxlSymbolElement(context) {}
  int read(const kxl::Node* element);  // always 1
  void appendKxl(CVemUString& out, CFormatter* formatter) override;

  CKxlValue* getFontColor() override { return &m_fontColor; }
  CKxlValue* getBlockout() override { return &m_blockout; }
  CKxlValue* getOutline() override { return &m_outline; }
  CKxlValue* getGlowing() override { return &m_glowing; }
  CKxlValue* getTransparency() override { return &m_transparency; }
  CKxlValue* getAntialiasing() override { return &m_antialiasing; }
  CKxlValue* getShadow() override { return &m_shadow; }
  CKxlValue* getFont() override { return &m_font; }
  CKxlValue* getFontStyle() override { return &m_fontStyle; }
  CKxlValue* getInterval() override { return &m_interval; }
  CKxlValue* getFontSize() override { return &m_fontSize; }
  CKxlValue* getOverlap() override { return &m_overlap; }
  CKxlValue* getPrintMode() override { return &m_printMode; }
  CKxlValue* getHAlignment() override { return &m_hAlignment; }
  CKxlValue* getVAlignment() override { return &m_vAlignment; }
  CKxlValue* getAngle() override { return &m_angle; }

 private:
  friend struct kxl::AttributeTable<CKxlTextMarkerSymbol>;
  CKxlValue m_fontColor{m_context.borrowFormatter()};
  CKxlValue m_blockout{m_context.borrowFormatter()};
  CKxlValue m_outline{m_context.borrowFormatter()};
  CKxlValue m_glowing{m_context.borrowFormatter()};
  CKxlValue m_transparency{m_context.borrowFormatter()};
  CKxlValue m_antialiasing{m_context.borrowFormatter()};
  CKxlValue m_shadow{m_context.borrowFormatter()};
  CKxlValue m_font{m_context.borrowFormatter()};
  CKxlValue m_fontStyle{m_context.borrowFormatter()};
  CKxlValue m_interval{m_context.borrowFormatter()};
  CKxlValue m_fontSize{m_context.borrowFormatter()};
  CKxlValue m_overlap{m_context.borrowFormatter()};
  CKxlValue m_printMode{m_context.borrowFormatter()};
  CKxlValue m_hAlignment{m_context.borrowFormatter()};
  CKxlValue m_vAlignment{m_context.borrowFormatter()};
  CKxlValue m_angle{m_context.borrowFormatter()};
};
