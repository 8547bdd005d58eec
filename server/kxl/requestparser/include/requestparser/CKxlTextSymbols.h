// The text, shield and chart symbol elements: TEXTSYMBOL, SHIELDSYMBOL,
// RASTERSHIELDSYMBOL and CHARTSYMBOL with its CHARTVALUE children. Getters are declared
// in the slot order the map service calls them by.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/CVemObjectList.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlRasterImage.h"
#include "requestparser/CKxlSymbolElement.h"

class REQUESTPARSER_EXPORT IKxlTextSymbol : public IKxlSymbol {
 public:
  virtual CKxlValue* getFontColor() = 0;
  virtual CKxlValue* getBlockout() = 0;
  virtual CKxlValue* getGlowing() = 0;
  virtual CKxlValue* getOutline() = 0;
  virtual CKxlValue* getTransparency() = 0;
  virtual CKxlValue* getAntialiasing() = 0;
  virtual CKxlValue* getShadow() = 0;
  virtual CKxlValue* getFont() = 0;
  virtual CKxlValue* getFontStyle() = 0;
  virtual CKxlValue* getInterval() = 0;
  virtual CKxlValue* getPrintMode() = 0;
  virtual CKxlValue* getFontSize() = 0;
};

class REQUESTPARSER_EXPORT IKxlShieldSymbol : public IKxlSymbol {
 public:
  virtual CKxlValue* getShadow() = 0;
  virtual CKxlValue* getFont() = 0;
  virtual CKxlValue* getType() = 0;
  virtual CKxlValue* getFontSize() = 0;
  virtual CKxlValue* getFontStyle() = 0;
  virtual CKxlValue* getFontColor() = 0;
  virtual CKxlValue* getTransparency() = 0;
  virtual CKxlValue* getAntialiasing() = 0;
  virtual CKxlValue* getLabelMode() = 0;
  virtual CKxlValue* getMinSize() = 0;
  virtual CKxlValue* getBorderColor() = 0;
  virtual CKxlValue* getTopColor() = 0;
  virtual CKxlValue* getMiddleColor() = 0;
  virtual CKxlValue* getBottomColor() = 0;
};

class REQUESTPARSER_EXPORT IKxlRasterShieldSymbol : public IKxlSymbol {
 public:
  virtual CKxlValue* getShadow() = 0;
  virtual CKxlValue* getFont() = 0;
  virtual CKxlValue* getFontSize() = 0;
  virtual CKxlValue* getFontStyle() = 0;
  virtual CKxlValue* getFontColor() = 0;
  virtual CKxlValue* getUrl() = 0;
  virtual CKxlValue* getImage() = 0;
  virtual CKxlValue* getTransparency() = 0;
  virtual CKxlValue* getAntialiasing() = 0;
  virtual CKxlValue* getTextPosition() = 0;
  virtual CKxlValue* getLabelMode() = 0;
  virtual CKxlValue* getPrintMode() = 0;
};

// One segment of a chart; an element but not a symbol, so its getters follow the
// element operations directly.
class REQUESTPARSER_EXPORT IKxlChartValue : public IKxlObject {
 public:
  virtual CKxlValue* getColor() = 0;
  virtual CKxlValue* getLookupField() = 0;
  virtual CKxlValue* getUpper() = 0;
  virtual CKxlValue* getLower() = 0;
  virtual CKxlValue* getLabel() = 0;
  virtual CKxlValue* getValue() = 0;
};

class REQUESTPARSER_EXPORT IKxlChartSymbol : public IKxlSymbol {
 public:
  virtual CKxlValue* getOutline() = 0;
  virtual CKxlValue* getTransparency() = 0;
  virtual CKxlValue* getAntialiasing() = 0;
  virtual CKxlValue* getShadow() = 0;
  virtual CKxlValue* getMode() = 0;
  virtual CKxlValue* getMinSize() = 0;
  virtual CKxlValue* getMinValue() = 0;
  virtual CKxlValue* getMaxSize() = 0;
  virtual CKxlValue* getMaxValue() = 0;
  virtual CKxlValue* getSize() = 0;
  virtual CKxlValue* getSizeField() = 0;
  virtual CKxlValue* getWidth() = 0;
  // The IKxlChartValue elements in document order, with a reference on the list.
  virtual CVemObjectList* getChartValues() = 0;
};

class REQUESTPARSER_EXPORT CKxlTextSymbol : public CKxlSymbolElement<IKxlTextSymbol, IID_IKxlTextSymbol> {
 public:
  explicit CKxlTextSymbol(const CKxlParseContext* context) : CKxlSymbolElement(context) {}
  int read(const kxl::Node* element);  // always 1
  void appendKxl(CVemUString& out, CFormatter* formatter) override;

  CKxlValue* getFontColor() override { return &m_fontColor; }
  CKxlValue* getBlockout() override { return &m_blockout; }
  CKxlValue* getGlowing() override { return &m_glowing; }
  CKxlValue* getOutline() override { return &m_outline; }
  CKxlValue* getTransparency() override { return &m_transparency; }
  CKxlValue* getAntialiasing() override { return &m_antialiasing; }
  CKxlValue* getShadow() override { return &m_shadow; }
  CKxlValue* getFont() override { return &m_font; }
  CKxlValue* getFontStyle() override { return &m_fontStyle; }
  CKxlValue* getInterval() override { return &m_interval; }
  CKxlValue* getPrintMode() override { return &m_printMode; }
  CKxlValue* getFontSize() override { return &m_fontSize; }

 private:
  friend struct kxl::AttributeTable<CKxlTextSymbol>;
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
  CKxlValue m_printMode{m_context.borrowFormatter()};
  CKxlValue m_fontSize{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlShieldSymbol : public CKxlSymbolElement<IKxlShieldSymbol, IID_IKxlShieldSymbol> {
 public:
  explicit CKxlShieldSymbol(const CKxlParseContext* context) : CKxlSymbolElement(context) {}
  // 82 when `type` is absent or empty (nothing after it is read).
  int read(const kxl::Node* element);
  // `type` is written always; `antialiasing` is offered by its getter but never written.
  void appendKxl(CVemUString& out, CFormatter* formatter) override;

  CKxlValue* getShadow() override { return &m_shadow; }
  CKxlValue* getFont() override { return &m_font; }
  CKxlValue* getType() override { return &m_type; }
  CKxlValue* getFontSize() override { return &m_fontSize; }
  CKxlValue* getFontStyle() override { return &m_fontStyle; }
  CKxlValue* getFontColor() override { return &m_fontColor; }
  CKxlValue* getTransparency() override { return &m_transparency; }
  CKxlValue* getAntialiasing() override { return &m_antialiasing; }
  CKxlValue* getLabelMode() override { return &m_labelMode; }
  CKxlValue* getMinSize() override { return &m_minSize; }
  CKxlValue* getBorderColor() override { return &m_borderColor; }
  CKxlValue* getTopColor() override { return &m_topColor; }
  CKxlValue* getMiddleColor() override { return &m_middleColor; }
  CKxlValue* getBottomColor() override { return &m_bottomColor; }

 private:
  friend struct kxl::AttributeTable<CKxlShieldSymbol>;
  CKxlValue m_shadow{m_context.borrowFormatter()};
  CKxlValue m_font{m_context.borrowFormatter()};
  CKxlValue m_type{m_context.borrowFormatter()};
  CKxlValue m_fontSize{m_context.borrowFormatter()};
  CKxlValue m_fontStyle{m_context.borrowFormatter()};
  CKxlValue m_fontColor{m_context.borrowFormatter()};
  CKxlValue m_labelMode{m_context.borrowFormatter()};
  CKxlValue m_minSize{m_context.borrowFormatter()};
  CKxlValue m_antialiasing{m_context.borrowFormatter()};
  CKxlValue m_borderColor{m_context.borrowFormatter()};
  CKxlValue m_topColor{m_context.borrowFormatter()};
  CKxlValue m_middleColor{m_context.borrowFormatter()};
  CKxlValue m_bottomColor{m_context.borrowFormatter()};
  CKxlValue m_transparency{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlRasterShieldSymbol
    : public CKxlSymbolElement<IKxlRasterShieldSymbol, IID_IKxlRasterShieldSymbol> {
 public:
  explicit CKxlRasterShieldSymbol(const CKxlParseContext* context) : CKxlSymbolElement(context) {}
  // Always 1; neither `url` nor `image` is required.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override { toString2(out, 1, formatter); }
  // `url` is written always (empty when unset); `image` only with `includeImage`.
  void toString2(CVemUString& out, int includeImage, CFormatter* formatter) override;

  CKxlValue* getShadow() override { return &m_shadow; }
  CKxlValue* getFont() override { return &m_font; }
  CKxlValue* getFontSize() override { return &m_fontSize; }
  CKxlValue* getFontStyle() override { return &m_fontStyle; }
  CKxlValue* getFontColor() override { return &m_fontColor; }
  CKxlValue* getUrl() override { return &m_raster.url; }
  CKxlValue* getImage() override { return &m_raster.image; }
  CKxlValue* getTransparency() override { return &m_raster.transparency; }
  CKxlValue* getAntialiasing() override { return &m_raster.antialiasing; }
  CKxlValue* getTextPosition() override { return &m_textPosition; }
  CKxlValue* getLabelMode() override { return &m_labelMode; }
  CKxlValue* getPrintMode() override { return &m_printMode; }

 private:
  friend struct kxl::AttributeTable<CKxlRasterShieldSymbol>;
  CKxlValue m_shadow{m_context.borrowFormatter()};
  CKxlValue m_font{m_context.borrowFormatter()};
  CKxlValue m_fontSize{m_context.borrowFormatter()};
  CKxlValue m_fontStyle{m_context.borrowFormatter()};
  CKxlValue m_fontColor{m_context.borrowFormatter()};
  CKxlRasterImage m_raster{m_context.borrowFormatter()};
  CKxlValue m_textPosition{m_context.borrowFormatter()};
  CKxlValue m_labelMode{m_context.borrowFormatter()};
  CKxlValue m_printMode{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlChartValue : public CKxlElement<IKxlChartValue> {
 public:
  // `fieldQualifier` (empty: none) qualifies `lookupfield`.
  CKxlChartValue(const CVemUString& fieldQualifier, const CKxlParseContext* context)
      : CKxlElement(context), m_fieldQualifier(fieldQualifier) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlChartValue); }
  // 154 when neither `value` nor `lookupfield` is set.
  int read(const kxl::Node* element);
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  void unqualifyFieldNames();

  CKxlValue* getColor() override { return &m_color; }
  CKxlValue* getLookupField() override { return &m_lookupField; }
  CKxlValue* getUpper() override { return &m_upper; }
  CKxlValue* getLower() override { return &m_lower; }
  CKxlValue* getLabel() override { return &m_label; }
  CKxlValue* getValue() override { return &m_value; }

 private:
  friend struct kxl::AttributeTable<CKxlChartValue>;
  CKxlValue m_upper{m_context.borrowFormatter()};
  CKxlValue m_lower{m_context.borrowFormatter()};
  CKxlValue m_value{m_context.borrowFormatter()};
  CKxlValue m_label{m_context.borrowFormatter()};
  CKxlValue m_lookupField{m_context.borrowFormatter()};
  CKxlValue m_color{m_context.borrowFormatter()};
  CVemUString m_fieldQualifier;
};

class REQUESTPARSER_EXPORT CKxlChartSymbol : public CKxlSymbolElement<IKxlChartSymbol, IID_IKxlChartSymbol> {
 public:
  // `fieldQualifier` (empty: none) is handed to every chart value.
  CKxlChartSymbol(const CVemUString& fieldQualifier, const CKxlParseContext* context);
  // 150 without a CHARTVALUE element below it (names matched exactly); otherwise the
  // first failing chart value's code (those read before it stay in the list), or 1.
  int read(const kxl::Node* element);
  // The tag with its attributes, the chart values, then the closing tag.
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  // Unqualifies the lookup field of every chart value; `sizefield` is never qualified.
  void unqualifyFieldNames() override;

  CKxlValue* getOutline() override { return &m_outline; }
  CKxlValue* getTransparency() override { return &m_transparency; }
  CKxlValue* getAntialiasing() override { return &m_antialiasing; }
  CKxlValue* getShadow() override { return &m_shadow; }
  CKxlValue* getMode() override { return &m_mode; }
  CKxlValue* getMinSize() override { return &m_minSize; }
  CKxlValue* getMinValue() override { return &m_minValue; }
  CKxlValue* getMaxSize() override { return &m_maxSize; }
  CKxlValue* getMaxValue() override { return &m_maxValue; }
  CKxlValue* getSize() override { return &m_size; }
  CKxlValue* getSizeField() override { return &m_sizeField; }
  CKxlValue* getWidth() override { return &m_width; }
  CVemObjectList* getChartValues() override { return m_chartValues.shareRef(); }

 protected:
  ~CKxlChartSymbol() override = default;

 private:
  friend struct kxl::AttributeTable<CKxlChartSymbol>;
  CKxlValue m_outline{m_context.borrowFormatter()};
  CKxlValue m_transparency{m_context.borrowFormatter()};
  CKxlValue m_antialiasing{m_context.borrowFormatter()};
  CKxlValue m_shadow{m_context.borrowFormatter()};
  CKxlValue m_mode{m_context.borrowFormatter()};
  CKxlValue m_minSize{m_context.borrowFormatter()};
  CKxlValue m_minValue{m_context.borrowFormatter()};
  CKxlValue m_maxSize{m_context.borrowFormatter()};
  CKxlValue m_maxValue{m_context.borrowFormatter()};
  CKxlValue m_size{m_context.borrowFormatter()};
  CKxlValue m_sizeField{m_context.borrowFormatter()};
  CKxlValue m_width{m_context.borrowFormatter()};
  VemRef<CVemObjectList> m_chartValues{new CVemObjectList};
  CVemUString m_fieldQualifier;
};
