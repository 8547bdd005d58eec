// The line and fill symbol elements: SIMPLELINESYMBOL, HASHLINESYMBOL, SIMPLEFILLSYMBOL,
// GRADIENTFILLSYMBOL, RASTERFILLSYMBOL and SIMPLEPOLYGONSYMBOL. None has a required
// attribute or a field name. Getters are declared in the slot order the map service
// calls them by.
#pragma once
#include "requestparser/KxlDocument.h"

#include "requestparser/CKxlRasterImage.h"
#include "requestparser/CKxlSymbolElement.h"

class REQUESTPARSER_EXPORT IKxlSimpleLineSymbol : public IKxlSymbol {
 public:
  virtual CKxlValue* getWidth() = 0;
  virtual CKxlValue* getColor() = 0;
  virtual CKxlValue* getTransparency() = 0;
  virtual CKxlValue* getAntialiasing() = 0;
  virtual CKxlValue* getOverlap() = 0;
  virtual CKxlValue* getType() = 0;
  virtual CKxlValue* getCapType() = 0;
  virtual CKxlValue* getJoinType() = 0;
};

class REQUESTPARSER_EXPORT IKxlHashLineSymbol : public IKxlSymbol {
 public:
  virtual CKxlValue* getColor() = 0;
  virtual CKxlValue* getAntialiasing() = 0;
  virtual CKxlValue* getTransparency() = 0;
  virtual CKxlValue* getInterval() = 0;
  virtual CKxlValue* getWidth() = 0;
  virtual CKxlValue* getOverlap() = 0;
  virtual CKxlValue* getLineThickness() = 0;
  virtual CKxlValue* getTickThickness() = 0;
  virtual CKxlValue* getType() = 0;
};

class REQUESTPARSER_EXPORT IKxlSimpleFillSymbol : public IKxlSymbol {
 public:
  virtual CKxlValue* getColor() = 0;
  virtual CKxlValue* getTransparency() = 0;
  virtual CKxlValue* getAntialiasing() = 0;
  virtual CKxlValue* getType() = 0;
  virtual CKxlValue* getInterval() = 0;
  virtual CKxlValue* getOverlap() = 0;
};

class REQUESTPARSER_EXPORT IKxlGradientFillSymbol : public IKxlSymbol {
 public:
  virtual CKxlValue* getType() = 0;
  virtual CKxlValue* getStartColor() = 0;
  virtual CKxlValue* getFinishColor() = 0;
  virtual CKxlValue* getTransparency() = 0;
  virtual CKxlValue* getAntialiasing() = 0;
  virtual CKxlValue* getOverlap() = 0;
};

class REQUESTPARSER_EXPORT IKxlRasterFillSymbol : public IKxlSymbol {
 public:
  virtual CKxlValue* getAntialiasing() = 0;
  virtual CKxlValue* getOverlap() = 0;
  virtual CKxlValue* getTransparency() = 0;
  virtual CKxlValue* getUrl() = 0;
  virtual CKxlValue* getImage() = 0;
};

class REQUESTPARSER_EXPORT IKxlSimplePolygonSymbol : public IKxlSymbol {
 public:
  virtual CKxlValue* getFillColor() = 0;
  virtual CKxlValue* getFillType() = 0;
  virtual CKxlValue* getFillInterval() = 0;
  virtual CKxlValue* getFillTransparency() = 0;
  virtual CKxlValue* getBoundaryWidth() = 0;
  virtual CKxlValue* getBoundaryColor() = 0;
  virtual CKxlValue* getBoundaryType() = 0;
  virtual CKxlValue* getBoundaryCapType() = 0;
  virtual CKxlValue* getBoundaryJoinType() = 0;
  virtual CKxlValue* getBoundaryTransparency() = 0;
  virtual CKxlValue* getBoundary() = 0;
  virtual CKxlValue* getTransparency() = 0;
  virtual CKxlValue* getAntialiasing() = 0;
  virtual CKxlValue* getOverlap() = 0;
};

class REQUESTPARSER_EXPORT CKxlSimpleLineSymbol
    : public CKxlSymbolElement<IKxlSimpleLineSymbol, IID_IKxlSimpleLineSymbol> {
 public:
  explicit CKxlSimpleLineSymbol(const CKxlParseContext* context) : CKxlSymbolElement(context) {}
  int read(const kxl::Node* element);  // always 1
  void appendKxl(CVemUString& out, CFormatter* formatter) override;

  CKxlValue* getWidth() override { return &m_width; }
  CKxlValue* getColor() override { return &m_color; }
  CKxlValue* getTransparency() override { return &m_transparency; }
  CKxlValue* getAntialiasing() override { return &m_antialiasing; }
  CKxlValue* getOverlap() override { return &m_overlap; }
  CKxlValue* getType() override { return &m_type; }
  CKxlValue* getCapType() override { return &m_capType; }
  CKxlValue* getJoinType() override { return &m_joinType; }

 private:
  friend struct kxl::AttributeTable<CKxlSimpleLineSymbol>;
  CKxlValue m_width{m_context.borrowFormatter()};
  CKxlValue m_color{m_context.borrowFormatter()};
  CKxlValue m_transparency{m_context.borrowFormatter()};
  CKxlValue m_antialiasing{m_context.borrowFormatter()};
  CKxlValue m_overlap{m_context.borrowFormatter()};
  CKxlValue m_type{m_context.borrowFormatter()};
  CKxlValue m_capType{m_context.borrowFormatter()};
  CKxlValue m_joinType{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlHashLineSymbol : public CKxlSymbolElement<IKxlHashLineSymbol, IID_IKxlHashLineSymbol> {
 public:
  explicit CKxlHashLineSymbol(const CKxlParseContext* context) : CKxlSymbolElement(context) {}
  int read(const kxl::Node* element);  // always 1
  void appendKxl(CVemUString& out, CFormatter* formatter) override;

  CKxlValue* getColor() override { return &m_color; }
  CKxlValue* getAntialiasing() override { return &m_antialiasing; }
  CKxlValue* getTransparency() override { return &m_transparency; }
  CKxlValue* getInterval() override { return &m_interval; }
  CKxlValue* getWidth() override { return &m_width; }
  CKxlValue* getOverlap() override { return &m_overlap; }
  CKxlValue* getLineThickness() override { return &m_lineThickness; }
  CKxlValue* getTickThickness() override { return &m_tickThickness; }
  CKxlValue* getType() override { return &m_type; }

 private:
  friend struct kxl::AttributeTable<CKxlHashLineSymbol>;
  CKxlValue m_color{m_context.borrowFormatter()};
  CKxlValue m_antialiasing{m_context.borrowFormatter()};
  CKxlValue m_transparency{m_context.borrowFormatter()};
  CKxlValue m_interval{m_context.borrowFormatter()};
  CKxlValue m_width{m_context.borrowFormatter()};
  CKxlValue m_overlap{m_context.borrowFormatter()};
  CKxlValue m_lineThickness{m_context.borrowFormatter()};
  CKxlValue m_tickThickness{m_context.borrowFormatter()};
  CKxlValue m_type{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlSimpleFillSymbol
    : public CKxlSymbolElement<IKxlSimpleFillSymbol, IID_IKxlSimpleFillSymbol> {
 public:
  explicit CKxlSimpleFillSymbol(const CKxlParseContext* context) : CKxlSymbolElement(context) {}
  int read(const kxl::Node* element);  // always 1
  void appendKxl(CVemUString& out, CFormatter* formatter) override;

  CKxlValue* getColor() override { return &m_color; }
  CKxlValue* getTransparency() override { return &m_transparency; }
  CKxlValue* getAntialiasing() override { return &m_antialiasing; }
  CKxlValue* getType() override { return &m_type; }
  CKxlValue* getInterval() override { return &m_interval; }
  CKxlValue* getOverlap() override { return &m_overlap; }

 private:
  friend struct kxl::AttributeTable<CKxlSimpleFillSymbol>;
  CKxlValue m_color{m_context.borrowFormatter()};
  CKxlValue m_transparency{m_context.borrowFormatter()};
  CKxlValue m_antialiasing{m_context.borrowFormatter()};
  CKxlValue m_type{m_context.borrowFormatter()};
  CKxlValue m_interval{m_context.borrowFormatter()};
  CKxlValue m_overlap{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlGradientFillSymbol
    : public CKxlSymbolElement<IKxlGradientFillSymbol, IID_IKxlGradientFillSymbol> {
 public:
  explicit CKxlGradientFillSymbol(const CKxlParseContext* context) : CKxlSymbolElement(context) {}
  int read(const kxl::Node* element);  // always 1
  // Ends with "/>" without the blank the other symbols write before the slash.
  void appendKxl(CVemUString& out, CFormatter* formatter) override;

  CKxlValue* getType() override { return &m_type; }
  CKxlValue* getStartColor() override { return &m_startColor; }
  CKxlValue* getFinishColor() override { return &m_finishColor; }
  CKxlValue* getTransparency() override { return &m_transparency; }
  CKxlValue* getAntialiasing() override { return &m_antialiasing; }
  CKxlValue* getOverlap() override { return &m_overlap; }

 private:
  friend struct kxl::AttributeTable<CKxlGradientFillSymbol>;
  CKxlValue m_startColor{m_context.borrowFormatter()};
  CKxlValue m_finishColor{m_context.borrowFormatter()};
  CKxlValue m_transparency{m_context.borrowFormatter()};
  CKxlValue m_antialiasing{m_context.borrowFormatter()};
  CKxlValue m_type{m_context.borrowFormatter()};
  CKxlValue m_overlap{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlRasterFillSymbol
    : public CKxlSymbolElement<IKxlRasterFillSymbol, IID_IKxlRasterFillSymbol> {
 public:
  explicit CKxlRasterFillSymbol(const CKxlParseContext* context) : CKxlSymbolElement(context) {}
  // Always 1; neither `url` nor `image` is required.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override { toString2(out, 1, formatter); }
  // `url` is written always (empty when unset); `image` only with `includeImage`.
  void toString2(CVemUString& out, int includeImage, CFormatter* formatter) override;

  CKxlValue* getAntialiasing() override { return &m_raster.antialiasing; }
  CKxlValue* getOverlap() override { return &m_overlap; }
  CKxlValue* getTransparency() override { return &m_raster.transparency; }
  CKxlValue* getUrl() override { return &m_raster.url; }
  CKxlValue* getImage() override { return &m_raster.image; }

 private:
  friend struct kxl::AttributeTable<CKxlRasterFillSymbol>;
  CKxlRasterImage m_raster{m_context.borrowFormatter()};
  CKxlValue m_overlap{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlSimplePolygonSymbol
    : public CKxlSymbolElement<IKxlSimplePolygonSymbol, IID_IKxlSimplePolygonSymbol> {
 public:
  explicit CKxlSimplePolygonSymbol(const CKxlParseContext* context) : CKxlSymbolElement(context) {}
  int read(const kxl::Node* element);  // always 1
  void appendKxl(CVemUString& out, CFormatter* formatter) override;

  CKxlValue* getFillColor() override { return &m_fillColor; }
  CKxlValue* getFillType() override { return &m_fillType; }
  CKxlValue* getFillInterval() override { return &m_fillInterval; }
  CKxlValue* getFillTransparency() override { return &m_fillTransparency; }
  CKxlValue* getBoundaryWidth() override { return &m_boundaryWidth; }
  CKxlValue* getBoundaryColor() override { return &m_boundaryColor; }
  CKxlValue* getBoundaryType() override { return &m_boundaryType; }
  CKxlValue* getBoundaryCapType() override { return &m_boundaryCapType; }
  CKxlValue* getBoundaryJoinType() override { return &m_boundaryJoinType; }
  CKxlValue* getBoundaryTransparency() override { return &m_boundaryTransparency; }
  CKxlValue* getBoundary() override { return &m_boundary; }
  CKxlValue* getTransparency() override { return &m_transparency; }
  CKxlValue* getAntialiasing() override { return &m_antialiasing; }
  CKxlValue* getOverlap() override { return &m_overlap; }

 private:
  friend struct kxl::AttributeTable<CKxlSimplePolygonSymbol>;
  CKxlValue m_fillColor{m_context.borrowFormatter()};
  CKxlValue m_fillType{m_context.borrowFormatter()};
  CKxlValue m_fillInterval{m_context.borrowFormatter()};
  CKxlValue m_fillTransparency{m_context.borrowFormatter()};
  CKxlValue m_boundaryWidth{m_context.borrowFormatter()};
  CKxlValue m_boundaryColor{m_context.borrowFormatter()};
  CKxlValue m_boundaryType{m_context.borrowFormatter()};
  CKxlValue m_boundaryCapType{m_context.borrowFormatter()};
  CKxlValue m_boundaryJoinType{m_context.borrowFormatter()};
  CKxlValue m_boundaryTransparency{m_context.borrowFormatter()};
  CKxlValue m_boundary{m_context.borrowFormatter()};
  CKxlValue m_transparency{m_context.borrowFormatter()};
  CKxlValue m_antialiasing{m_context.borrowFormatter()};
  CKxlValue m_overlap{m_context.borrowFormatter()};
};
