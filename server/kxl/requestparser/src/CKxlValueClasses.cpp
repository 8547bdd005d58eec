// Reading and writing the value classes. Texts that are written back are kept as read
// and XML-escaped (CKxlEscapedText), so that the writer needs no escaping of its own.
#include "requestparser/CKxlValueClasses.h"

#include "KxlHeldOut.h"
#include "requestparser/CKxlSymbolElement.h"
#include "requestparser/KxlResultCodes.h"

using xercesc::DOMElement;

template <class Interface, long OwnId>
int CKxlValueClassElement<Interface, OwnId>::readSymbol(const DOMElement* element, int missingCode) {
  xercesc::DOMNode* child = nullptr;
  if (!findFirstChildElement(element, child)) return missingCode;
  return createSymbolElement(static_cast<const DOMElement*>(child), heldOut(m_symbol), m_fieldPrefix,
                             &this->m_context);
}

template int CKxlValueClassElement<IKxlExact, IID_IKxlExact>::readSymbol(const DOMElement*, int);
template int CKxlValueClassElement<IKxlRange, IID_IKxlRange>::readSymbol(const DOMElement*, int);
template int CKxlValueClassElement<IKxlOther, IID_IKxlOther>::readSymbol(const DOMElement*, int);

int CKxlExactElement::read(const DOMElement* element) {
  storeTagName(element);
  m_value.read(element, u"value");
  readAttribute(element, u"method", m_method, KXL_TYPE_STRING);
  m_label.read(element, u"label");
  return readSymbol(element, KXL_EXACT_SYMBOLNOTFOUND);
}

void CKxlExactElement::appendKxlWithFlag(CVemUString& out, int symbolFlag, CFormatter* formatter) {
  out.append(u"<EXACT");
  appendEscapedKxlAttribute(out, u"value", m_value.escaped.isValid() ? m_value.escaped.getString() : CVemUString());
  appendSetValue(out, u"method", m_method, formatter);
  m_label.appendIfSet(out, u"label");
  out.append(u">\r\n");
  appendSymbol(out, symbolFlag, formatter);
  out.append(u"</EXACT>\r\n");
}

int CKxlRangeElement::read(const DOMElement* element) {
  storeTagName(element);
  m_lower.read(element, u"lower");
  if (!m_lower.text.isValid()) return KXL_RANGE_LOWERNOTFOUND;
  m_upper.read(element, u"upper");
  if (!m_upper.text.isValid()) return KXL_RANGE_UPPERNOTFOUND;
  readAttribute(element, u"equality", m_equality, KXL_TYPE_STRING);
  m_label.read(element, u"label");
  return readSymbol(element, KXL_RANGE_SYMBOLNOTFOUND);
}

void CKxlRangeElement::appendKxlWithFlag(CVemUString& out, int symbolFlag, CFormatter* formatter) {
  out.append(u"<RANGE");
  m_lower.appendIfSet(out, u"lower");
  m_upper.appendIfSet(out, u"upper");
  appendSetValue(out, u"equality", m_equality, formatter);
  m_label.appendIfSet(out, u"label");
  out.append(u">\r\n");
  appendSymbol(out, symbolFlag, formatter);
  out.append(u"</RANGE>\r\n");
}

int CKxlOtherElement::read(const DOMElement* element) {
  storeTagName(element);
  m_label.read(element, u"label");
  return readSymbol(element, KXL_OTHER_SYMBOLNOTFOUND);
}

void CKxlOtherElement::appendKxlWithFlag(CVemUString& out, int symbolFlag, CFormatter* formatter) {
  out.append(u"<OTHER");
  m_label.appendIfSet(out, u"label");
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
  m_label.read(element, u"label");
  return KXL_SUCCESS;
}

void CKxlRasterExactElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<RASTER_EXACT");
  appendSetValue(out, u"value", m_value, formatter);
  appendSetValue(out, u"color", m_color, formatter);
  appendSetValue(out, u"transparency", m_transparency, formatter);
  m_label.appendIfSet(out, u"label");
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
  m_label.read(element, u"label");
  readAttribute(element, u"equality", m_equality, KXL_TYPE_STRING);
  return KXL_SUCCESS;
}

void CKxlRasterRangeElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<RASTER_RANGE");
  appendSetValue(out, u"lower", m_lower, formatter);
  appendSetValue(out, u"upper", m_upper, formatter);
  appendSetValue(out, u"color", m_color, formatter);
  appendSetValue(out, u"transparency", m_transparency, formatter);
  m_label.appendIfSet(out, u"label");
  appendSetValue(out, u"equality", m_equality, formatter);
  out.append(u"/>\r\n");
}

int CKxlRasterOtherElement::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"color", m_color, KXL_TYPE_COLOR);
  readAttribute(element, u"transparency", m_transparency, KXL_TYPE_DOUBLE);
  m_label.read(element, u"label");
  return KXL_SUCCESS;
}

void CKxlRasterOtherElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<RASTER_OTHER");
  appendSetValue(out, u"color", m_color, formatter);
  appendSetValue(out, u"transparency", m_transparency, formatter);
  m_label.appendIfSet(out, u"label");
  out.append(u" />\r\n");
}
