// Reading and writing the text, shield and chart symbol elements and the chart values,
// each by its attribute table in the order the element writes its attributes.
#include "requestparser/CKxlTextSymbols.h"

#include <vector>

#include "KxlAttributeTable.h"
#include "KxlDescendants.h"
#include "KxlRasterImageTable.h"
#include "corekit/VemRef.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

template <>
struct kxl::AttributeTable<CKxlTextSymbol> {
  using E = CKxlTextSymbol;
  static constexpr Attribute<E> all[] = {
      {u"fontcolor", &E::m_fontColor, KXL_TYPE_COLOR},
      {u"transparency", &E::m_transparency, KXL_TYPE_DOUBLE},
      {u"antialiasing", &E::m_antialiasing, KXL_TYPE_BOOL},
      {u"shadow", &E::m_shadow, KXL_TYPE_COLOR},
      {u"glowing", &E::m_glowing, KXL_TYPE_COLOR},
      {u"outline", &E::m_outline, KXL_TYPE_COLOR},
      {u"blockout", &E::m_blockout, KXL_TYPE_COLOR},
      {u"font", &E::m_font, KXL_TYPE_STRING},
      {u"fontstyle", &E::m_fontStyle, KXL_TYPE_STRING},
      {u"interval", &E::m_interval, KXL_TYPE_INT, kSymbolSize},
      {u"fontsize", &E::m_fontSize, KXL_TYPE_INT, kSymbolSize},
      {u"printmode", &E::m_printMode, KXL_TYPE_STRING},
  };
};
using TextTable = kxl::AttributeTable<CKxlTextSymbol>;

template <>
struct kxl::AttributeTable<CKxlShieldSymbol> {
  using E = CKxlShieldSymbol;
  static constexpr Attribute<E> all[] = {
      {u"type", &E::m_type, KXL_TYPE_STRING, kWrittenWhenUnset, KXL_SHIELDSYMBOL_TYPENOTFOUND},
      {u"fontcolor", &E::m_fontColor, KXL_TYPE_COLOR},
      {u"shadow", &E::m_shadow, KXL_TYPE_COLOR},
      {u"font", &E::m_font, KXL_TYPE_STRING},
      {u"fontstyle", &E::m_fontStyle, KXL_TYPE_STRING},
      {u"fontsize", &E::m_fontSize, KXL_TYPE_INT, kSymbolSize},
      {u"labelmode", &E::m_labelMode, KXL_TYPE_STRING},
      {u"minsize", &E::m_minSize, KXL_TYPE_INT, kSymbolSize},
      {u"bordercolor", &E::m_borderColor, KXL_TYPE_COLOR},
      {u"topcolor", &E::m_topColor, KXL_TYPE_COLOR},
      {u"middlecolor", &E::m_middleColor, KXL_TYPE_COLOR},
      {u"bottomcolor", &E::m_bottomColor, KXL_TYPE_COLOR},
      {u"transparency", &E::m_transparency, KXL_TYPE_DOUBLE},
      {u"antialiasing", &E::m_antialiasing, KXL_TYPE_BOOL, kNeverWritten},
  };
};
using ShieldTable = kxl::AttributeTable<CKxlShieldSymbol>;

// Written around the raster image's attributes (kxl::appendRasterSymbol).
template <>
struct kxl::AttributeTable<CKxlRasterShieldSymbol> {
  using E = CKxlRasterShieldSymbol;
  static constexpr Attribute<E> beforeImage[] = {{u"shadow", &E::m_shadow, KXL_TYPE_COLOR}};
  static constexpr Attribute<E> afterImage[] = {
      {u"font", &E::m_font, KXL_TYPE_STRING},
      {u"fontsize", &E::m_fontSize, KXL_TYPE_INT, kSymbolSize},
      {u"fontstyle", &E::m_fontStyle, KXL_TYPE_STRING},
      {u"fontcolor", &E::m_fontColor, KXL_TYPE_COLOR},
      {u"textposition", &E::m_textPosition, KXL_TYPE_PAIR},
      {u"labelmode", &E::m_labelMode, KXL_TYPE_STRING},
      {u"printmode", &E::m_printMode, KXL_TYPE_STRING},
  };
};

template <>
struct kxl::AttributeTable<CKxlChartValue> {
  using E = CKxlChartValue;
  static constexpr Attribute<E> all[] = {
      {u"value", &E::m_value, KXL_TYPE_INT},   {u"upper", &E::m_upper, KXL_TYPE_INT},
      {u"lower", &E::m_lower, KXL_TYPE_INT},   {u"lookupfield", &E::m_lookupField, KXL_TYPE_STRING, kQualified},
      {u"color", &E::m_color, KXL_TYPE_COLOR}, {u"label", &E::m_label, KXL_TYPE_STRING},
  };
};
using ChartValueTable = kxl::AttributeTable<CKxlChartValue>;

template <>
struct kxl::AttributeTable<CKxlChartSymbol> {
  using E = CKxlChartSymbol;
  static constexpr Attribute<E> all[] = {
      {u"transparency", &E::m_transparency, KXL_TYPE_DOUBLE},
      {u"antialiasing", &E::m_antialiasing, KXL_TYPE_BOOL},
      {u"shadow", &E::m_shadow, KXL_TYPE_COLOR},
      {u"outline", &E::m_outline, KXL_TYPE_COLOR},
      {u"mode", &E::m_mode, KXL_TYPE_STRING},
      {u"maxsize", &E::m_maxSize, KXL_TYPE_DOUBLE, kSymbolSize},
      {u"maxvalue", &E::m_maxValue, KXL_TYPE_DOUBLE},
      {u"minsize", &E::m_minSize, KXL_TYPE_DOUBLE, kSymbolSize},
      {u"minvalue", &E::m_minValue, KXL_TYPE_DOUBLE},
      {u"size", &E::m_size, KXL_TYPE_DOUBLE, kSymbolSize},
      // Never qualified: chart values qualify their lookup fields.
      {u"sizefield", &E::m_sizeField, KXL_TYPE_STRING},
      {u"width", &E::m_width, KXL_TYPE_DOUBLE, kWrittenAsRead | kSymbolSize},
  };
};
using ChartTable = kxl::AttributeTable<CKxlChartSymbol>;

int CKxlTextSymbol::read(const Node* element) {
  storeTagName(element);
  return kxl::readAttributes(element, *this, TextTable::all);
}

void CKxlTextSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<TEXTSYMBOL");
  kxl::appendAttributes(out, *this, TextTable::all, formatter);
  out.append(u" />\r\n");
}

int CKxlShieldSymbol::read(const Node* element) {
  storeTagName(element);
  return kxl::readAttributes(element, *this, ShieldTable::all);
}

void CKxlShieldSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<SHIELDSYMBOL");
  kxl::appendAttributes(out, *this, ShieldTable::all, formatter);
  out.append(u" />\r\n");
}

int CKxlRasterShieldSymbol::read(const Node* element) {
  storeTagName(element);
  return kxl::readRasterSymbol(element, *this, m_raster);
}

void CKxlRasterShieldSymbol::toString2(CVemUString& out, int includeImage, CFormatter* formatter) {
  out.append(u"<RASTERSHIELDSYMBOL");
  kxl::appendRasterSymbol(out, *this, m_raster, includeImage, formatter);
  out.append(u" />\r\n");
}

// Every attribute is read before the check; a chart value that fails is not kept.
int CKxlChartValue::read(const Node* element) {
  storeTagName(element);
  kxl::readAttributes(element, *this, ChartValueTable::all, m_fieldQualifier);
  if (!m_value.isValid() && !m_lookupField.isValid()) return KXL_CHARTVALUE_LOOKUPFIELDNOTFOUND;
  return KXL_SUCCESS;
}

void CKxlChartValue::unqualifyFieldNames() { kxl::stripQualifiers(*this, ChartValueTable::all); }

void CKxlChartValue::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<CHARTVALUE");
  kxl::appendAttributes(out, *this, ChartValueTable::all, formatter);
  out.append(u" />\r\n");
}

CKxlChartSymbol::CKxlChartSymbol(const CVemUString& fieldQualifier, const CKxlParseContext* context)
    : CKxlSymbolElement(context), m_fieldQualifier(fieldQualifier) {}

int CKxlChartSymbol::read(const Node* element) {
  storeTagName(element);
  const int attributesRead = kxl::readAttributes(element, *this, ChartTable::all);
  if (attributesRead != KXL_SUCCESS) return attributesRead;
  if (!m_chartValues) return KXL_FAILURE;  // out of memory
  // Chart values are found at any depth, and only when their tag is written in capitals, as
  // the DOM's own list by tag name finds them.
  const std::vector<const Node*> children = descendantsNamed(element, u"CHARTVALUE");
  if (children.empty()) return KXL_CHARTSYMBOL_CHARTVALUENOTFOUND;
  for (const Node* child : children) {
    VemRef<CKxlChartValue> value(new CKxlChartValue(m_fieldQualifier, &m_context));
    int result = value->read(child);
    if (result != KXL_SUCCESS) return result;
    m_chartValues->add(value.get());
  }
  return KXL_SUCCESS;
}

void CKxlChartSymbol::unqualifyFieldNames() {
  for (CVemPosition* pos = m_chartValues ? m_chartValues->getHeadPosition() : nullptr; pos;) {
    VemRef<IVemObject> object(m_chartValues->getNext(pos));
    static_cast<CKxlChartValue*>(object.get())->unqualifyFieldNames();
  }
}

void CKxlChartSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<CHARTSYMBOL");
  kxl::appendAttributes(out, *this, ChartTable::all, formatter);
  out.append(u">\r\n");
  for (CVemPosition* pos = m_chartValues ? m_chartValues->getHeadPosition() : nullptr; pos;) {
    VemRef<IVemObject> object(m_chartValues->getNext(pos));
    static_cast<IKxlObject*>(object.get())->appendKxl(out, formatter);
  }
  out.append(u"</CHARTSYMBOL>\r\n");
}

void kxl::addTextSymbolAttributes(std::vector<ElementAttributes>& tables) {
  tables.push_back(describeAttributes("TEXTSYMBOL", TextTable::all));
  tables.push_back(describeAttributes("SHIELDSYMBOL", ShieldTable::all));
  tables.push_back(describeRasterSymbol<CKxlRasterShieldSymbol>("RASTERSHIELDSYMBOL"));
  tables.push_back(describeAttributes("CHARTVALUE", ChartValueTable::all));
  tables.push_back(describeAttributes("CHARTSYMBOL", ChartTable::all));
}
