// The LEGEND element: the look of the legend image and the layers it lists (LAYER
// children of LAYERS, CKxlLegendLayer). It keeps the element as read, to write it back
// unchanged and for the legend renderer to walk.
#pragma once
#include "requestparser/KxlDocument.h"

#include "corekit/CVemObjectList.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlElement.h"
#include "requestparser/CKxlValue.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementIds.h"
#include "requestparser/requestparser_export.h"

class REQUESTPARSER_EXPORT IKxlLegendLayer : public IKxlObject {
 public:
  virtual CKxlValue* getId() = 0;
};

class REQUESTPARSER_EXPORT IKxlLegend : public IKxlObject {
 public:
  // A blank followed by the whole LEGEND element as XML text.
  virtual CKxlValue* getText() = 0;
  // The LEGEND element as read; it lives as long as this element, not as the parse.
  virtual const xercesc::DOMElement* getElement() = 0;
  virtual CKxlValue* getTitle() = 0;
  virtual CKxlValue* getFont() = 0;
  virtual CKxlValue* getWidth() = 0;
  virtual CKxlValue* getHeight() = 0;
  virtual CKxlValue* getAutoExtend() = 0;
  virtual CKxlValue* getDisplay() = 0;
  virtual CKxlValue* getBackgroundColor() = 0;
  virtual CKxlValue* getTransColor() = 0;
  virtual CKxlValue* getCellSpacing() = 0;
  virtual CKxlValue* getReverseOrder() = 0;
  virtual CKxlValue* getCanSplit() = 0;
  virtual CKxlValue* getSplitText() = 0;
  virtual CKxlValue* getColumns() = 0;
  virtual CKxlValue* getSwatchWidth() = 0;
  virtual CKxlValue* getSwatchHeight() = 0;
  virtual CKxlValue* getTitleFontSize() = 0;
  virtual CKxlValue* getLayerFontSize() = 0;
  virtual CKxlValue* getValueFontSize() = 0;
  virtual CKxlValue* getTitleFontColor() = 0;
  virtual CKxlValue* getLayerFontColor() = 0;
  virtual CKxlValue* getValueFontColor() = 0;
  virtual CKxlValue* getTitleFontStyle() = 0;
  virtual CKxlValue* getLayerFontStyle() = 0;
  virtual CKxlValue* getValueFontStyle() = 0;
  virtual CKxlValue* getAntialiasing() = 0;
  // The legend layers with a reference on the list; null without a LAYERS child.
  virtual CVemObjectList* getLayers() = 0;
};

class REQUESTPARSER_EXPORT CKxlLegendLayer : public CKxlElement<IKxlLegendLayer> {
 public:
  explicit CKxlLegendLayer(const CKxlParseContext* context) : CKxlElement(context) {}
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlLegendLayer); }
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getId() override { return &m_id; }
  // 136 without an id.
  int read(const kxl::Node* element);

 private:
  CKxlValue m_id{m_context.borrowFormatter()};
};

class REQUESTPARSER_EXPORT CKxlLegend : public CKxlElement<IKxlLegend> {
 public:
  explicit CKxlLegend(const CKxlParseContext* context) : CKxlElement(context) {
    for (CKxlValue& value : m_values) value.setFormatter(m_context.borrowFormatter());
  }
  void* queryInterface(long id) override { return answerInterface(id, IID_IKxlLegend); }
  // The element text as read, then CR LF; the formatter is not used.
  void appendKxl(CVemUString& out, CFormatter* formatter) override;
  CKxlValue* getText() override { return &m_text; }
  const xercesc::DOMElement* getElement() override { return m_element; }
  CKxlValue* getTitle() override { return &m_values[0]; }
  CKxlValue* getFont() override { return &m_values[1]; }
  CKxlValue* getWidth() override { return &m_values[2]; }
  CKxlValue* getHeight() override { return &m_values[3]; }
  CKxlValue* getAutoExtend() override { return &m_values[4]; }
  CKxlValue* getDisplay() override { return &m_values[5]; }
  CKxlValue* getBackgroundColor() override { return &m_values[6]; }
  CKxlValue* getTransColor() override { return &m_values[7]; }
  CKxlValue* getCellSpacing() override { return &m_values[8]; }
  CKxlValue* getReverseOrder() override { return &m_values[9]; }
  CKxlValue* getCanSplit() override { return &m_values[10]; }
  CKxlValue* getSplitText() override { return &m_values[11]; }
  CKxlValue* getColumns() override { return &m_values[12]; }
  CKxlValue* getSwatchWidth() override { return &m_values[13]; }
  CKxlValue* getSwatchHeight() override { return &m_values[14]; }
  CKxlValue* getTitleFontSize() override { return &m_values[15]; }
  CKxlValue* getLayerFontSize() override { return &m_values[16]; }
  CKxlValue* getValueFontSize() override { return &m_values[17]; }
  CKxlValue* getTitleFontColor() override { return &m_values[18]; }
  CKxlValue* getLayerFontColor() override { return &m_values[19]; }
  CKxlValue* getValueFontColor() override { return &m_values[20]; }
  CKxlValue* getTitleFontStyle() override { return &m_values[21]; }
  CKxlValue* getLayerFontStyle() override { return &m_values[22]; }
  CKxlValue* getValueFontStyle() override { return &m_values[23]; }
  CKxlValue* getAntialiasing() override { return &m_values[24]; }
  CVemObjectList* getLayers() override { return m_layers.shareRef(); }
  // The first failing legend layer's code (those before it stay listed), else 1.
  int read(const kxl::Node* element);

  static const int kAttributeCount = 25;

 protected:
  ~CKxlLegend() override = default;

 private:
  CKxlValue m_values[kAttributeCount];
  CKxlValue m_text{m_context.borrowFormatter()};
  // A copy of the LEGEND element in a document of its own, so that it outlives the
  // parse it came from.
  DomDocumentPtr m_document;
  xercesc::DOMElement* m_element = nullptr;
  VemRef<CVemObjectList> m_layers;
};
