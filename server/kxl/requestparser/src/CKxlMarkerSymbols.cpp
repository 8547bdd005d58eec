// Reading and writing the marker symbol elements. Each reads its attributes in a fixed
// order and writes them in another; both orders are what peers expect of the text.
#include "requestparser/CKxlMarkerSymbols.h"

#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"

using xercesc::DOMElement;

int CKxlSimpleMarkerSymbol::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"type", m_type, KXL_TYPE_STRING);
  readAttribute(element, u"color", m_color, KXL_TYPE_COLOR);
  readAttribute(element, u"transparency", m_transparency, KXL_TYPE_DOUBLE);
  readAttribute(element, u"antialiasing", m_antialiasing, KXL_TYPE_BOOL);
  readAttribute(element, u"width", m_width, KXL_TYPE_INT);
  readAttribute(element, u"shadow", m_shadow, KXL_TYPE_COLOR);
  readAttribute(element, u"overlap", m_overlap, KXL_TYPE_BOOL);
  readAttribute(element, u"glowing", m_glowing, KXL_TYPE_COLOR);
  readAttribute(element, u"outline", m_outline, KXL_TYPE_COLOR);
  readAttribute(element, u"blockout", m_blockout, KXL_TYPE_COLOR);
  readAttribute(element, u"usecentroid", m_useCentroid, KXL_TYPE_BOOL);
  return KXL_SUCCESS;
}

void CKxlSimpleMarkerSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<SIMPLEMARKERSYMBOL");
  appendValueAlways(out, u"type", m_type, formatter);
  appendSetValue(out, u"color", m_color, formatter);
  appendSetValue(out, u"transparency", m_transparency, formatter);
  appendSetValue(out, u"antialiasing", m_antialiasing, formatter);
  appendSetValue(out, u"width", m_width, formatter);
  appendSetValue(out, u"shadow", m_shadow, formatter);
  appendSetValue(out, u"overlap", m_overlap, formatter);
  appendSetValue(out, u"glowing", m_glowing, formatter);
  appendSetValue(out, u"outline", m_outline, formatter);
  appendSetValue(out, u"blockout", m_blockout, formatter);
  appendSetValue(out, u"usecentroid", m_useCentroid, formatter);
  out.append(u" />\r\n");
}

int CKxlTrueTypeMarkerSymbol::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"character", m_character, KXL_TYPE_INT);
  readAttribute(element, u"characterfield", m_characterField, KXL_TYPE_STRING);
  if (!m_character.isValid() && !m_characterField.isValid()) return KXL_TRUETYPEMARKERSYMBOL_CHARACTERNOTFOUND;
  m_font.read(element, u"font");
  readAttribute(element, u"fontcolor", m_fontColor, KXL_TYPE_COLOR);
  readAttribute(element, u"outline", m_outline, KXL_TYPE_COLOR);
  readAttribute(element, u"blockout", m_blockout, KXL_TYPE_COLOR);
  readAttribute(element, u"glowing", m_glowing, KXL_TYPE_COLOR);
  readAttribute(element, u"transparency", m_transparency, KXL_TYPE_DOUBLE);
  readAttribute(element, u"antialiasing", m_antialiasing, KXL_TYPE_BOOL);
  readAttribute(element, u"shadow", m_shadow, KXL_TYPE_COLOR);
  readAttribute(element, u"fontstyle", m_fontStyle, KXL_TYPE_STRING);
  readAttribute(element, u"fontsize", m_fontSize, KXL_TYPE_INT);
  readAttribute(element, u"angle", m_angle, KXL_TYPE_DOUBLE);
  readAttribute(element, u"anglefield", m_angleField, KXL_TYPE_STRING);
  readAttribute(element, u"overlap", m_overlap, KXL_TYPE_BOOL);
  readAttribute(element, u"usecentroid", m_useCentroid, KXL_TYPE_BOOL);
  readAttribute(element, u"rotatemethod", m_rotateMethod, KXL_TYPE_STRING);
  readAttribute(element, u"hotspot", m_hotspot, KXL_TYPE_PAIR);
  if (!m_fieldQualifier.isEmpty()) {
    m_characterField.qualifyNames(m_fieldQualifier);
    m_angleField.qualifyNames(m_fieldQualifier);
  }
  return KXL_SUCCESS;
}

void CKxlTrueTypeMarkerSymbol::unqualifyFieldNames() {
  m_characterField.stripQualifier();
  m_angleField.stripQualifier();
}

void CKxlTrueTypeMarkerSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<TRUETYPEMARKERSYMBOL");
  appendSetValue(out, u"character", m_character, formatter);
  appendSetValue(out, u"characterfield", m_characterField, formatter);
  appendSetValue(out, u"fontcolor", m_fontColor, formatter);
  appendSetValue(out, u"transparency", m_transparency, formatter);
  appendSetValue(out, u"antialiasing", m_antialiasing, formatter);
  appendSetValue(out, u"shadow", m_shadow, formatter);
  appendSetValue(out, u"glowing", m_glowing, formatter);
  appendSetValue(out, u"outline", m_outline, formatter);
  appendSetValue(out, u"blockout", m_blockout, formatter);
  m_font.appendIfSet(out, u"font");
  appendSetValue(out, u"fontstyle", m_fontStyle, formatter);
  appendSetValue(out, u"fontsize", m_fontSize, formatter);
  appendSetValue(out, u"angle", m_angle, formatter);
  appendSetValue(out, u"anglefield", m_angleField, formatter);
  appendSetValue(out, u"overlap", m_overlap, formatter);
  appendSetValue(out, u"usecentroid", m_useCentroid, formatter);
  appendSetValue(out, u"rotatemethod", m_rotateMethod, formatter);
  appendSetValue(out, u"hotspot", m_hotspot, formatter);
  out.append(u" />\r\n");
}

int CKxlRasterMarkerSymbol::read(const DOMElement* element) {
  storeTagName(element);
  m_raster.read(element);
  readAttribute(element, u"overlap", m_overlap, KXL_TYPE_BOOL);
  readAttribute(element, u"size", m_size, KXL_TYPE_PAIR);
  readAttribute(element, u"hotspot", m_hotspot, KXL_TYPE_PAIR);
  readAttribute(element, u"shadow", m_shadow, KXL_TYPE_COLOR);
  readAttribute(element, u"usecentroid", m_useCentroid, KXL_TYPE_BOOL);
  return KXL_SUCCESS;
}

void CKxlRasterMarkerSymbol::toString2(CVemUString& out, int includeImage, CFormatter* formatter) {
  out.append(u"<RASTERMARKERSYMBOL");
  m_raster.appendUrl(out, formatter);
  m_raster.appendBlending(out, formatter);
  appendSetValue(out, u"overlap", m_overlap, formatter);
  m_raster.appendImage(out, includeImage, formatter);
  appendSetValue(out, u"size", m_size, formatter);
  appendSetValue(out, u"hotspot", m_hotspot, formatter);
  appendSetValue(out, u"shadow", m_shadow, formatter);
  appendSetValue(out, u"usecentroid", m_useCentroid, formatter);
  out.append(u" />\r\n");
}

int CKxlCalloutMarkerSymbol::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"fontcolor", m_fontColor, KXL_TYPE_COLOR);
  readAttribute(element, u"backcolor", m_backColor, KXL_TYPE_COLOR);
  readAttribute(element, u"boundarycolor", m_boundaryColor, KXL_TYPE_COLOR);
  readAttribute(element, u"transparency", m_transparency, KXL_TYPE_DOUBLE);
  readAttribute(element, u"shadow", m_shadow, KXL_TYPE_COLOR);
  readAttribute(element, u"font", m_font, KXL_TYPE_STRING);
  readAttribute(element, u"fontstyle", m_fontStyle, KXL_TYPE_STRING);
  readAttribute(element, u"interval", m_interval, KXL_TYPE_INT);
  readAttribute(element, u"fontsize", m_fontSize, KXL_TYPE_INT);
  readAttribute(element, u"antialiasing", m_antialiasing, KXL_TYPE_BOOL);
  readAttribute(element, u"outline", m_outline, KXL_TYPE_COLOR);
  readAttribute(element, u"glowing", m_glowing, KXL_TYPE_COLOR);
  return KXL_SUCCESS;
}

void CKxlCalloutMarkerSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<CALLOUTMARKERSYMBOL");
  appendSetValue(out, u"fontcolor", m_fontColor, formatter);
  appendSetValue(out, u"transparency", m_transparency, formatter);
  appendSetValue(out, u"antialiasing", m_antialiasing, formatter);
  appendSetValue(out, u"boundarycolor", m_boundaryColor, formatter);
  appendSetValue(out, u"shadow", m_shadow, formatter);
  appendSetValue(out, u"glowing", m_glowing, formatter);
  appendSetValue(out, u"outline", m_outline, formatter);
  appendSetValue(out, u"backcolor", m_backColor, formatter);
  appendSetValue(out, u"font", m_font, formatter);
  appendSetValue(out, u"fontstyle", m_fontStyle, formatter);
  appendSetValue(out, u"interval", m_interval, formatter);
  appendSetValue(out, u"fontsize", m_fontSize, formatter);
  out.append(u" />\r\n");
}

int CKxlTextMarkerSymbol::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"fontcolor", m_fontColor, KXL_TYPE_COLOR);
  readAttribute(element, u"blockout", m_blockout, KXL_TYPE_COLOR);
  readAttribute(element, u"outline", m_outline, KXL_TYPE_COLOR);
  readAttribute(element, u"glowing", m_glowing, KXL_TYPE_COLOR);
  readAttribute(element, u"transparency", m_transparency, KXL_TYPE_DOUBLE);
  readAttribute(element, u"antialiasing", m_antialiasing, KXL_TYPE_BOOL);
  readAttribute(element, u"shadow", m_shadow, KXL_TYPE_COLOR);
  readAttribute(element, u"font", m_font, KXL_TYPE_STRING);
  readAttribute(element, u"fontstyle", m_fontStyle, KXL_TYPE_STRING);
  readAttribute(element, u"interval", m_interval, KXL_TYPE_INT);
  readAttribute(element, u"fontsize", m_fontSize, KXL_TYPE_INT);
  readAttribute(element, u"overlap", m_overlap, KXL_TYPE_BOOL);
  readAttribute(element, u"printmode", m_printMode, KXL_TYPE_STRING);
  readAttribute(element, u"halignment", m_hAlignment, KXL_TYPE_STRING);
  readAttribute(element, u"valignment", m_vAlignment, KXL_TYPE_STRING);
  readAttribute(element, u"angle", m_angle, KXL_TYPE_DOUBLE);
  return KXL_SUCCESS;
}

void CKxlTextMarkerSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<TEXTMARKERSYMBOL");
  appendSetValue(out, u"fontcolor", m_fontColor, formatter);
  appendSetValue(out, u"blockout", m_blockout, formatter);
  appendSetValue(out, u"outline", m_outline, formatter);
  appendSetValue(out, u"glowing", m_glowing, formatter);
  appendSetValue(out, u"transparency", m_transparency, formatter);
  appendSetValue(out, u"antialiasing", m_antialiasing, formatter);
  appendSetValue(out, u"shadow", m_shadow, formatter);
  appendSetValue(out, u"font", m_font, formatter);
  appendSetValue(out, u"fontstyle", m_fontStyle, formatter);
  appendSetValue(out, u"interval", m_interval, formatter);
  appendSetValue(out, u"fontsize", m_fontSize, formatter);
  appendSetValue(out, u"overlap", m_overlap, formatter);
  appendSetValue(out, u"printmode", m_printMode, formatter);
  appendSetValue(out, u"halignment", m_hAlignment, formatter);
  appendSetValue(out, u"valignment", m_vAlignment, formatter);
  appendSetValue(out, u"angle", m_angle, formatter);
  out.append(u" />\r\n");
}
