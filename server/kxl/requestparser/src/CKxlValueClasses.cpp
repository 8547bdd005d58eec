// Reading and writing the value classes. Texts that are written back are kept twice,
// as read and XML-escaped, so that the writer needs no escaping of its own.
#include "requestparser/CKxlValueClasses.h"

#include "requestparser/CKxlSymbolElement.h"
#include "requestparser/KxlResultCodes.h"

using xercesc::DOMElement;

namespace {

// Reads a text attribute both as read and escaped.
void readText(const DOMElement* element, const XMLCh* name, CKxlValue& raw, CKxlValue& escaped) {
  readAttribute(element, name, raw, KXL_TYPE_STRING);
  readAttribute(element, name, escaped, KXL_TYPE_STRING, 1);
}

void appendEscapedValue(CVemUString& out, const UChar* name, CKxlValue& escaped) {
  if (escaped.isValid()) appendEscapedKxlAttribute(out, name, escaped.getString());
}

}  // namespace

int CKxlExactElement::read(const DOMElement* element) {
  storeTagName(element);
  readText(element, u"value", m_value, m_escapedValue);
  readAttribute(element, u"method", m_method, KXL_TYPE_STRING);
  readText(element, u"label", m_label, m_escapedLabel);
  return readSymbol(element, KXL_EXACT_SYMBOLNOTFOUND);
}

void CKxlExactElement::appendKxlWithFlag(CVemUString& out, int symbolFlag, CFormatter* formatter) {
  out.append(u"<EXACT");
  appendEscapedKxlAttribute(out, u"value", m_escapedValue.isValid() ? m_escapedValue.getString() : CVemUString());
  appendSetValue(out, u"method", m_method, formatter);
  appendEscapedValue(out, u"label", m_escapedLabel);
  out.append(u">\r\n");
  appendSymbol(out, symbolFlag, formatter);
  out.append(u"</EXACT>\r\n");
}

int CKxlRangeElement::read(const DOMElement* element) {
  storeTagName(element);
  readText(element, u"lower", m_lower, m_escapedLower);
  if (!m_lower.isValid()) return KXL_RANGE_LOWERNOTFOUND;
  readText(element, u"upper", m_upper, m_escapedUpper);
  if (!m_upper.isValid()) return KXL_RANGE_UPPERNOTFOUND;
  readAttribute(element, u"equality", m_equality, KXL_TYPE_STRING);
  readText(element, u"label", m_label, m_escapedLabel);
  return readSymbol(element, KXL_RANGE_SYMBOLNOTFOUND);
}

void CKxlRangeElement::appendKxlWithFlag(CVemUString& out, int symbolFlag, CFormatter* formatter) {
  out.append(u"<RANGE");
  appendEscapedValue(out, u"lower", m_escapedLower);
  appendEscapedValue(out, u"upper", m_escapedUpper);
  appendSetValue(out, u"equality", m_equality, formatter);
  appendEscapedValue(out, u"label", m_escapedLabel);
  out.append(u">\r\n");
  appendSymbol(out, symbolFlag, formatter);
  out.append(u"</RANGE>\r\n");
}

int CKxlOtherElement::read(const DOMElement* element) {
  storeTagName(element);
  readText(element, u"label", m_label, m_escapedLabel);
  return readSymbol(element, KXL_OTHER_SYMBOLNOTFOUND);
}

void CKxlOtherElement::appendKxlWithFlag(CVemUString& out, int symbolFlag, CFormatter* formatter) {
  out.append(u"<OTHER");
  appendEscapedValue(out, u"label", m_escapedLabel);
  out.append(u">\r\n");
  appendSymbol(out, symbolFlag, formatter);
  out.append(u"</OTHER>\r\n");
}

int CKxlRasterExactElement::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"value", m_value, KXL_TYPE_DOUBLE);
  if (!m_value.isValid()) return KXL_RASTEREXACT_VALUENOTFOUND;
  readAttribute(element, u"color", m_color, KXL_TYPE_COLOR);
  readAttribute(element, u"transparency", m_transparency, KXL_TYPE_DOUBLE);
  readText(element, u"label", m_label, m_escapedLabel);
  return KXL_SUCCESS;
}

void CKxlRasterExactElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<RASTER_EXACT");
  appendSetValue(out, u"value", m_value, formatter);
  appendSetValue(out, u"color", m_color, formatter);
  appendSetValue(out, u"transparency", m_transparency, formatter);
  appendEscapedValue(out, u"label", m_escapedLabel);
  out.append(u"/>\r\n");
}

int CKxlRasterRangeElement::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"lower", m_lower, KXL_TYPE_STRING);
  if (!m_lower.isValid()) return KXL_RASTERRANGE_LOWERNOTFOUND;
  readAttribute(element, u"upper", m_upper, KXL_TYPE_STRING);
  if (!m_upper.isValid()) return KXL_RASTERRANGE_UPPERNOTFOUND;
  readAttribute(element, u"color", m_color, KXL_TYPE_COLOR);
  readAttribute(element, u"transparency", m_transparency, KXL_TYPE_DOUBLE);
  readText(element, u"label", m_label, m_escapedLabel);
  readAttribute(element, u"equality", m_equality, KXL_TYPE_STRING);
  return KXL_SUCCESS;
}

void CKxlRasterRangeElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<RASTER_RANGE");
  appendSetValue(out, u"lower", m_lower, formatter);
  appendSetValue(out, u"upper", m_upper, formatter);
  appendSetValue(out, u"color", m_color, formatter);
  appendSetValue(out, u"transparency", m_transparency, formatter);
  appendEscapedValue(out, u"label", m_escapedLabel);
  appendSetValue(out, u"equality", m_equality, formatter);
  out.append(u"/>\r\n");
}

int CKxlRasterOtherElement::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"color", m_color, KXL_TYPE_COLOR);
  readAttribute(element, u"transparency", m_transparency, KXL_TYPE_DOUBLE);
  readText(element, u"label", m_label, m_escapedLabel);
  return KXL_SUCCESS;
}

void CKxlRasterOtherElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<RASTER_OTHER");
  appendSetValue(out, u"color", m_color, formatter);
  appendSetValue(out, u"transparency", m_transparency, formatter);
  appendEscapedValue(out, u"label", m_escapedLabel);
  out.append(u" />\r\n");
}
