// Reading and writing the text, shield and chart symbol elements and the chart values.
#include "requestparser/CKxlTextSymbols.h"

#include <xercesc/dom/DOMNodeList.hpp>

#include "corekit/VemRef.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"

using xercesc::DOMElement;

int CKxlTextSymbol::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"fontcolor", m_fontColor, KXL_TYPE_COLOR);
  readAttribute(element, u"blockout", m_blockout, KXL_TYPE_COLOR);
  readAttribute(element, u"outline", m_outline, KXL_TYPE_COLOR);
  readAttribute(element, u"glowing", m_glowing, KXL_TYPE_COLOR);
  readAttribute(element, u"transparency", m_transparency, KXL_TYPE_DOUBLE);
  readAttribute(element, u"antialiasing", m_antialiasing, KXL_TYPE_BOOL);
  readAttribute(element, u"shadow", m_shadow, KXL_TYPE_COLOR);
  m_font.read(element, u"font");
  readAttribute(element, u"fontstyle", m_fontStyle, KXL_TYPE_STRING);
  readAttribute(element, u"interval", m_interval, KXL_TYPE_INT);
  readAttribute(element, u"fontsize", m_fontSize, KXL_TYPE_INT);
  readAttribute(element, u"printmode", m_printMode, KXL_TYPE_STRING);
  return KXL_SUCCESS;
}

void CKxlTextSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<TEXTSYMBOL");
  appendSetValue(out, u"fontcolor", m_fontColor, formatter);
  appendSetValue(out, u"transparency", m_transparency, formatter);
  appendSetValue(out, u"antialiasing", m_antialiasing, formatter);
  appendSetValue(out, u"shadow", m_shadow, formatter);
  appendSetValue(out, u"glowing", m_glowing, formatter);
  appendSetValue(out, u"outline", m_outline, formatter);
  appendSetValue(out, u"blockout", m_blockout, formatter);
  m_font.appendIfSet(out, u"font");
  appendSetValue(out, u"fontstyle", m_fontStyle, formatter);
  appendSetValue(out, u"interval", m_interval, formatter);
  appendSetValue(out, u"fontsize", m_fontSize, formatter);
  appendSetValue(out, u"printmode", m_printMode, formatter);
  out.append(u" />\r\n");
}

int CKxlShieldSymbol::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"type", m_type, KXL_TYPE_STRING);
  if (!m_type.isValid()) return KXL_SHIELDSYMBOL_TYPENOTFOUND;
  readAttribute(element, u"shadow", m_shadow, KXL_TYPE_COLOR);
  readAttribute(element, u"font", m_font, KXL_TYPE_STRING);
  readAttribute(element, u"fontsize", m_fontSize, KXL_TYPE_INT);
  readAttribute(element, u"fontstyle", m_fontStyle, KXL_TYPE_STRING);
  readAttribute(element, u"fontcolor", m_fontColor, KXL_TYPE_COLOR);
  readAttribute(element, u"labelmode", m_labelMode, KXL_TYPE_STRING);
  readAttribute(element, u"minsize", m_minSize, KXL_TYPE_INT);
  readAttribute(element, u"antialiasing", m_antialiasing, KXL_TYPE_BOOL);
  readAttribute(element, u"bordercolor", m_borderColor, KXL_TYPE_COLOR);
  readAttribute(element, u"topcolor", m_topColor, KXL_TYPE_COLOR);
  readAttribute(element, u"middlecolor", m_middleColor, KXL_TYPE_COLOR);
  readAttribute(element, u"bottomcolor", m_bottomColor, KXL_TYPE_COLOR);
  readAttribute(element, u"transparency", m_transparency, KXL_TYPE_DOUBLE);
  return KXL_SUCCESS;
}

void CKxlShieldSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<SHIELDSYMBOL");
  appendValueAlways(out, u"type", m_type, formatter);
  appendSetValue(out, u"fontcolor", m_fontColor, formatter);
  appendSetValue(out, u"shadow", m_shadow, formatter);
  appendSetValue(out, u"font", m_font, formatter);
  appendSetValue(out, u"fontstyle", m_fontStyle, formatter);
  appendSetValue(out, u"fontsize", m_fontSize, formatter);
  appendSetValue(out, u"labelmode", m_labelMode, formatter);
  appendSetValue(out, u"minsize", m_minSize, formatter);
  appendSetValue(out, u"bordercolor", m_borderColor, formatter);
  appendSetValue(out, u"topcolor", m_topColor, formatter);
  appendSetValue(out, u"middlecolor", m_middleColor, formatter);
  appendSetValue(out, u"bottomcolor", m_bottomColor, formatter);
  appendSetValue(out, u"transparency", m_transparency, formatter);
  out.append(u" />\r\n");
}

int CKxlRasterShieldSymbol::read(const DOMElement* element) {
  storeTagName(element);
  m_raster.read(element);
  readAttribute(element, u"shadow", m_shadow, KXL_TYPE_COLOR);
  readAttribute(element, u"font", m_font, KXL_TYPE_STRING);
  readAttribute(element, u"fontsize", m_fontSize, KXL_TYPE_INT);
  readAttribute(element, u"fontstyle", m_fontStyle, KXL_TYPE_STRING);
  readAttribute(element, u"fontcolor", m_fontColor, KXL_TYPE_COLOR);
  readAttribute(element, u"textposition", m_textPosition, KXL_TYPE_PAIR);
  readAttribute(element, u"labelmode", m_labelMode, KXL_TYPE_STRING);
  readAttribute(element, u"printmode", m_printMode, KXL_TYPE_STRING);
  return KXL_SUCCESS;
}

void CKxlRasterShieldSymbol::toString2(CVemUString& out, int includeImage, CFormatter* formatter) {
  out.append(u"<RASTERSHIELDSYMBOL");
  m_raster.appendUrl(out, formatter);
  m_raster.appendBlending(out, formatter);
  appendSetValue(out, u"shadow", m_shadow, formatter);
  m_raster.appendImage(out, includeImage, formatter);
  appendSetValue(out, u"font", m_font, formatter);
  appendSetValue(out, u"fontsize", m_fontSize, formatter);
  appendSetValue(out, u"fontstyle", m_fontStyle, formatter);
  appendSetValue(out, u"fontcolor", m_fontColor, formatter);
  appendSetValue(out, u"textposition", m_textPosition, formatter);
  appendSetValue(out, u"labelmode", m_labelMode, formatter);
  appendSetValue(out, u"printmode", m_printMode, formatter);
  out.append(u" />\r\n");
}

int CKxlChartValue::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"lower", m_lower, KXL_TYPE_INT);
  readAttribute(element, u"upper", m_upper, KXL_TYPE_INT);
  readAttribute(element, u"value", m_value, KXL_TYPE_INT);
  readAttribute(element, u"lookupfield", m_lookupField, KXL_TYPE_STRING);
  if (!m_value.isValid() && !m_lookupField.isValid()) return KXL_CHARTVALUE_LOOKUPFIELDNOTFOUND;
  if (!m_fieldQualifier.isEmpty()) m_lookupField.qualifyNames(m_fieldQualifier);
  readAttribute(element, u"label", m_label, KXL_TYPE_STRING);
  readAttribute(element, u"color", m_color, KXL_TYPE_COLOR);
  return KXL_SUCCESS;
}

void CKxlChartValue::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<CHARTVALUE");
  appendSetValue(out, u"value", m_value, formatter);
  appendSetValue(out, u"upper", m_upper, formatter);
  appendSetValue(out, u"lower", m_lower, formatter);
  appendSetValue(out, u"lookupfield", m_lookupField, formatter);
  appendSetValue(out, u"color", m_color, formatter);
  appendSetValue(out, u"label", m_label, formatter);
  out.append(u" />\r\n");
}

CKxlChartSymbol::CKxlChartSymbol(const CVemUString& fieldQualifier, const CKxlParseContext* context)
    : CKxlSymbolElement(context), m_fieldQualifier(fieldQualifier) {}

int CKxlChartSymbol::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"outline", m_outline, KXL_TYPE_COLOR);
  readAttribute(element, u"transparency", m_transparency, KXL_TYPE_DOUBLE);
  readAttribute(element, u"antialiasing", m_antialiasing, KXL_TYPE_BOOL);
  readAttribute(element, u"shadow", m_shadow, KXL_TYPE_COLOR);
  readAttribute(element, u"mode", m_mode, KXL_TYPE_STRING);
  readAttribute(element, u"minsize", m_minSize, KXL_TYPE_DOUBLE);
  readAttribute(element, u"minvalue", m_minValue, KXL_TYPE_DOUBLE);
  readAttribute(element, u"maxsize", m_maxSize, KXL_TYPE_DOUBLE);
  readAttribute(element, u"maxvalue", m_maxValue, KXL_TYPE_DOUBLE);
  readAttribute(element, u"size", m_size, KXL_TYPE_DOUBLE);
  readAttribute(element, u"sizefield", m_sizeField, KXL_TYPE_STRING);
  readAttribute(element, u"width", m_width, KXL_TYPE_DOUBLE);
  if (!m_chartValues) return KXL_FAILURE;  // out of memory
  // The DOM's own name match: chart values are found at any depth, and only when
  // their tag is written in capitals.
  xercesc::DOMNodeList* children = element->getElementsByTagName(u"CHARTVALUE");
  const XMLSize_t count = children ? children->getLength() : 0;
  if (count == 0) return KXL_CHARTSYMBOL_CHARTVALUENOTFOUND;
  for (XMLSize_t i = 0; i < count; ++i) {
    auto* child = static_cast<const DOMElement*>(children->item(i));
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
  appendSetValue(out, u"transparency", m_transparency, formatter);
  appendSetValue(out, u"antialiasing", m_antialiasing, formatter);
  appendSetValue(out, u"shadow", m_shadow, formatter);
  appendSetValue(out, u"outline", m_outline, formatter);
  appendSetValue(out, u"mode", m_mode, formatter);
  appendSetValue(out, u"maxsize", m_maxSize, formatter);
  appendSetValue(out, u"maxvalue", m_maxValue, formatter);
  appendSetValue(out, u"minsize", m_minSize, formatter);
  appendSetValue(out, u"minvalue", m_minValue, formatter);
  appendSetValue(out, u"size", m_size, formatter);
  appendSetValue(out, u"sizefield", m_sizeField, formatter);
  // The width keeps the text it was read with.
  if (m_width.isValid()) appendKxlAttribute(out, u"width", m_width.getString());
  out.append(u">\r\n");
  for (CVemPosition* pos = m_chartValues ? m_chartValues->getHeadPosition() : nullptr; pos;) {
    VemRef<IVemObject> object(m_chartValues->getNext(pos));
    static_cast<IKxlObject*>(object.get())->appendKxl(out, formatter);
  }
  out.append(u"</CHARTSYMBOL>\r\n");
}
