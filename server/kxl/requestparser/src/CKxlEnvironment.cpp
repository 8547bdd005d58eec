// The ENVIRONMENT element and its children: reading, the setters of the service
// information answer, and writing back.
#include "requestparser/CKxlEnvironment.h"

#include <string>

#include "KxlValueChecks.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

int CKxlLocale::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"language", m_language, KXL_TYPE_STRING);
  if (!m_language.isValid()) return KXL_LOCALE_LANGUAGENOTFOUND;
  readAttribute(element, u"country", m_country, KXL_TYPE_STRING);
  readAttribute(element, u"variant", m_variant, KXL_TYPE_STRING);
  return KXL_SUCCESS;
}

void CKxlLocale::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<LOCALE");
  appendKxlAttribute(out, u"language", m_language.getText(formatter));
  if (m_country.isValid()) appendKxlAttribute(out, u"country", m_country.getText(formatter));
  if (m_variant.isValid()) appendKxlAttribute(out, u"variant", m_variant.getText(formatter));
  out.append(u" />\r\n");
}

int CKxlUIFont::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"name", m_name, KXL_TYPE_STRING);
  if (!m_name.isValid()) return KXL_UIFONT_NAMENOTFOUND;
  readAttribute(element, u"color", m_color, KXL_TYPE_COLOR);
  readAttribute(element, u"size", m_size, KXL_TYPE_INT);
  readAttribute(element, u"style", m_style, KXL_TYPE_STRING);
  return kxl::countAllowed(m_size, kxl::kSymbolSizeRange) ? KXL_SUCCESS : KXL_FAILURE;
}

void CKxlUIFont::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<UIFONT");
  appendKxlAttribute(out, u"name", m_name.getString());
  if (m_color.isValid()) appendKxlAttribute(out, u"color", m_color.getText(formatter));
  if (m_size.isValid()) appendKxlAttribute(out, u"size", m_size.getText(formatter));
  if (m_style.isValid()) appendKxlAttribute(out, u"style", m_style.getText(formatter));
  out.append(u" />\r\n");
}

int CKxlSeparators::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"cs", m_cs, KXL_TYPE_CHAR);
  readAttribute(element, u"ts", m_ts, KXL_TYPE_CHAR);
  return KXL_SUCCESS;
}

void CKxlSeparators::setFromContext() {
  setTagName(u"SEPARATORS");
  m_cs.setChar(m_context.getCoordSeparator());
  m_ts.setChar(m_context.getTupleSeparator());
}

void CKxlSeparators::appendKxl(CVemUString& out, CFormatter*) {
  out.append(u"<SEPARATORS");
  if (m_cs.isValid()) appendKxlAttribute(out, u"cs", m_cs.getString());
  if (m_ts.isValid()) appendKxlAttribute(out, u"ts", m_ts.getString());
  out.append(u"/>\r\n");
}

int CKxlCapabilities::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"forbidden", m_forbidden, KXL_TYPE_STRING);
  readAttribute(element, u"disabledtypes", m_disabledTypes, KXL_TYPE_STRING);
  return KXL_SUCCESS;
}

void CKxlCapabilities::setCapabilities(const CVemUString& forbidden, const CVemUString& disabledTypes) {
  setTagName(u"CAPABILITIES");
  m_forbidden.setString(forbidden);
  m_disabledTypes.setString(disabledTypes);
}

void CKxlCapabilities::appendKxl(CVemUString& out, CFormatter*) {
  out.append(u"<CAPABILITIES");
  if (m_forbidden.isValid()) appendKxlAttribute(out, u"forbidden", m_forbidden.getString());
  if (m_disabledTypes.isValid()) appendKxlAttribute(out, u"disabledtypes", m_disabledTypes.getString());
  if (m_returnGeometry.isValid()) appendKxlAttribute(out, u"returngeometry", m_returnGeometry.getString());
  out.append(u"/>\r\n");
}

int CKxlScreen::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"dpi", m_dpi, KXL_TYPE_INT);
  // The resolution converts scales: 0 would divide by zero, a negative one turn ranges around.
  return m_dpi.isValid() && kxl::sizeAllowed(m_dpi, kxl::kDpiRange) ? KXL_SUCCESS : KXL_SCREEN_DPINOTFOUND;
}

void CKxlScreen::setDpi(double dpi) {
  setTagName(u"SCREEN");
  m_dpi.setDouble(dpi);
}

void CKxlScreen::appendKxl(CVemUString& out, CFormatter*) {
  out.append(u"<SCREEN");
  if (m_dpi.isValid()) appendKxlAttribute(out, u"dpi", m_dpi.getString());
  out.append(u"/>\r\n");
}

namespace {

// Creates the child of kind T into `slot` when none is held yet and reads it; a later
// child of a kind already held is skipped (1).
template <class T>
int readFirstChild(VemRef<T>& slot, const CKxlParseContext* context, const Node* child) {
  if (slot) return KXL_SUCCESS;
  slot.reset(new T(context));
  return slot ? slot->read(child) : KXL_FAILURE;  // out of memory
}

}  // namespace

int CKxlEnvironment::read(const Node* element) {
  storeTagName(element);
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    int result = KXL_SUCCESS;
    if (tagIs(child, "LOCALE"))
      result = readFirstChild(m_locale, &m_context, child);
    else if (tagIs(child, "UIFONT"))
      result = readFirstChild(m_uiFont, &m_context, child);
    else if (tagIs(child, "SEPARATORS"))
      result = readFirstChild(m_separators, &m_context, child);
    else if (tagIs(child, "CAPABILITIES"))
      result = readFirstChild(m_capabilities, &m_context, child);
    else if (tagIs(child, "SCREEN"))
      result = readFirstChild(m_screen, &m_context, child);
    if (result != KXL_SUCCESS) return result;
  }
  if (!m_separators) {
    m_separators.reset(new CKxlSeparators(&m_context));
    if (!m_separators) return KXL_FAILURE;  // out of memory
    m_separators->setFromContext();
  }
  return KXL_SUCCESS;
}

void CKxlEnvironment::setCapabilities(const CVemUString& forbidden, const CVemUString& disabledTypes) {
  m_capabilities.reset(new CKxlCapabilities(&m_context));
  if (m_capabilities) m_capabilities->setCapabilities(forbidden, disabledTypes);
}

void CKxlEnvironment::setImageLimit(long pixelCount) {
  m_imageLimit = CVemUString("<IMAGELIMIT");
  appendKxlAttribute(m_imageLimit, u"pixelcount", CVemUString(std::to_string(pixelCount).c_str()));
  m_imageLimit.append(u" />\r\n");
}

void CKxlEnvironment::setScreen(int dpi) {
  m_screen.reset(new CKxlScreen(&m_context));
  if (m_screen) m_screen->setDpi(dpi);
}

void CKxlEnvironment::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<ENVIRONMENT>\r\n");
  if (m_locale) m_locale->appendKxl(out, formatter);
  if (m_uiFont) m_uiFont->appendKxl(out, formatter);
  if (m_separators) m_separators->appendKxl(out, formatter);
  if (m_capabilities) m_capabilities->appendKxl(out, formatter);
  if (m_screen) m_screen->appendKxl(out, formatter);
  out.append(m_imageLimit);
  out.append(u"</ENVIRONMENT>\r\n");
}
