// Reading and writing the single-setting map elements: IMAGESIZE, BACKGROUND,
// MAPUNITS, SCALE, DENSIFY and IMAGEGENERALIZATION.
#include "requestparser/CKxlMapSettings.h"

#include "KxlValueChecks.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

int CKxlImageSize::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"height", m_height, KXL_TYPE_INT);
  readAttribute(element, u"width", m_width, KXL_TYPE_INT);
  readAttribute(element, u"printwidth", m_printWidth, KXL_TYPE_INT);
  readAttribute(element, u"printheight", m_printHeight, KXL_TYPE_INT);
  readAttribute(element, u"dpi", m_dpi, KXL_TYPE_INT);
  readAttribute(element, u"scalesymbols", m_scaleSymbols, KXL_TYPE_BOOL);
  readAttribute(element, u"adjustaccuracy", m_adjustAccuracy, KXL_TYPE_BOOL);
  // Absent sides keep the service's own; given ones size the image the service draws.
  if (!kxl::sizeAllowed(m_width, kxl::kImageSideRange) || !kxl::sizeAllowed(m_printWidth, kxl::kImageSideRange))
    return KXL_IMAGESIZE_WIDTHNOTFOUND;
  if (!kxl::sizeAllowed(m_height, kxl::kImageSideRange) || !kxl::sizeAllowed(m_printHeight, kxl::kImageSideRange))
    return KXL_IMAGESIZE_HEIGHTNOTFOUND;
  if (!kxl::sizeAllowed(m_dpi, kxl::kDpiRange) || !kxl::imageAreaAllowed(m_width, m_height) ||
      !kxl::imageAreaAllowed(m_printWidth, m_printHeight))
    return KXL_FAILURE;
  return KXL_SUCCESS;
}

void CKxlImageSize::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<IMAGESIZE");
  appendKxlAttribute(out, u"width", m_width.getText(formatter));
  appendKxlAttribute(out, u"height", m_height.getText(formatter));
  if (m_printWidth.isValid()) appendKxlAttribute(out, u"printwidth", m_printWidth.getText(formatter));
  if (m_printHeight.isValid()) appendKxlAttribute(out, u"printheight", m_printHeight.getText(formatter));
  if (m_dpi.isValid()) appendKxlAttribute(out, u"dpi", m_dpi.getText(formatter));
  if (m_scaleSymbols.isValid()) appendKxlAttribute(out, u"scalesymbols", m_scaleSymbols.getText(formatter));
  if (m_adjustAccuracy.isValid()) appendKxlAttribute(out, u"adjustaccuracy", m_adjustAccuracy.getText(formatter));
  out.append(u"/>\r\n");
}

int CKxlBackground::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"color", m_color, KXL_TYPE_COLOR);
  readAttribute(element, u"transcolor", m_transColor, KXL_TYPE_COLOR);
  return m_color.isValid() ? KXL_SUCCESS : KXL_BACKGROUND_COLORNOTFOUND;
}

void CKxlBackground::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<BACKGROUND");
  appendKxlAttribute(out, u"color", m_color.getText(formatter));
  if (m_transColor.isValid()) appendKxlAttribute(out, u"transcolor", m_transColor.getText(formatter));
  out.append(u" />\r\n");
}

int CKxlMapUnits::read(const Node* element) {
  readAttribute(element, u"units", m_units, KXL_TYPE_STRING);
  if (!m_units.isValid()) return KXL_MAPUNITS_UNITSNOTFOUND;
  if (CMapUnits* units = m_context.getMapUnits()) units->setMapUnits(m_units.getString());
  storeTagName(element);
  return KXL_SUCCESS;
}

void CKxlMapUnits::appendKxl(CVemUString& out, CFormatter*) {
  out.append(u"<MAPUNITS");
  appendKxlAttribute(out, u"units", m_units.getString());
  out.append(u" />\r\n");
}

int CKxlScale::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"rf", m_rf, KXL_TYPE_DOUBLE);
  if (!m_rf.isValid()) return KXL_SCALE_RFNOTFOUND;
  readAttribute(element, u"x", m_x, KXL_TYPE_DOUBLE);
  if (!m_x.isValid()) return KXL_SCALE_XNOTFOUND;
  readAttribute(element, u"y", m_y, KXL_TYPE_DOUBLE);
  if (!m_y.isValid()) return KXL_SCALE_YNOTFOUND;
  return KXL_SUCCESS;
}

// The scale is written exactly as it was read: a formatter does not change it.
void CKxlScale::appendKxl(CVemUString& out, CFormatter*) {
  out.append(u"<SCALE");
  appendKxlAttribute(out, u"rf", m_rf.getString());
  appendKxlAttribute(out, u"x", m_x.getString());
  appendKxlAttribute(out, u"y", m_y.getString());
  out.append(u" />\r\n");
}

int CKxlDensify::read(const Node* element) {
  readAttribute(element, u"tolerance", m_tolerance, KXL_TYPE_DOUBLE);
  if (!m_tolerance.isValid()) return KXL_DENSIFY_TOLERANCENOTFOUND;
  storeTagName(element);
  return KXL_SUCCESS;
}

// Written under the tag name as the document spelled it.
void CKxlDensify::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u'<');
  out.append(*m_tagName);
  appendKxlAttribute(out, u"tolerance", m_tolerance.getText(formatter));
  out.append(u" />\r\n");
}

int CKxlImageGeneralization::read(const Node* element) {
  readAttribute(element, u"mode", m_mode, KXL_TYPE_STRING);
  storeTagName(element);
  return KXL_SUCCESS;
}

// Written under the tag name as the document spelled it; a missing mode reads as "true".
void CKxlImageGeneralization::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u'<');
  out.append(*m_tagName);
  appendKxlAttribute(out, u"mode", m_mode.isValid() ? m_mode.getText(formatter) : CVemUString("true"));
  out.append(u" />\r\n");
}
