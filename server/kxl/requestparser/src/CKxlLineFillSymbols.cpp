// Reading and writing the line and fill symbol elements; each reads its attributes in
// one fixed order and writes them in another.
#include "requestparser/CKxlLineFillSymbols.h"

#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"

using xercesc::DOMElement;

int CKxlSimpleLineSymbol::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"type", m_type, KXL_TYPE_STRING);
  readAttribute(element, u"color", m_color, KXL_TYPE_COLOR);
  readAttribute(element, u"transparency", m_transparency, KXL_TYPE_DOUBLE);
  readAttribute(element, u"antialiasing", m_antialiasing, KXL_TYPE_BOOL);
  readAttribute(element, u"width", m_width, KXL_TYPE_INT);
  readAttribute(element, u"overlap", m_overlap, KXL_TYPE_BOOL);
  readAttribute(element, u"captype", m_capType, KXL_TYPE_STRING);
  readAttribute(element, u"jointype", m_joinType, KXL_TYPE_STRING);
  return KXL_SUCCESS;
}

void CKxlSimpleLineSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<SIMPLELINESYMBOL");
  appendSetValue(out, u"color", m_color, formatter);
  appendSetValue(out, u"transparency", m_transparency, formatter);
  appendSetValue(out, u"antialiasing", m_antialiasing, formatter);
  appendSetValue(out, u"width", m_width, formatter);
  appendSetValue(out, u"overlap", m_overlap, formatter);
  appendSetValue(out, u"type", m_type, formatter);
  appendSetValue(out, u"captype", m_capType, formatter);
  appendSetValue(out, u"jointype", m_joinType, formatter);
  out.append(u" />\r\n");
}

int CKxlHashLineSymbol::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"type", m_type, KXL_TYPE_STRING);
  readAttribute(element, u"color", m_color, KXL_TYPE_COLOR);
  readAttribute(element, u"transparency", m_transparency, KXL_TYPE_DOUBLE);
  readAttribute(element, u"antialiasing", m_antialiasing, KXL_TYPE_BOOL);
  readAttribute(element, u"width", m_width, KXL_TYPE_INT);
  readAttribute(element, u"overlap", m_overlap, KXL_TYPE_BOOL);
  readAttribute(element, u"interval", m_interval, KXL_TYPE_INT);
  readAttribute(element, u"linethickness", m_lineThickness, KXL_TYPE_INT);
  readAttribute(element, u"tickthickness", m_tickThickness, KXL_TYPE_INT);
  return KXL_SUCCESS;
}

void CKxlHashLineSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<HASHLINESYMBOL");
  appendSetValue(out, u"color", m_color, formatter);
  appendSetValue(out, u"transparency", m_transparency, formatter);
  appendSetValue(out, u"antialiasing", m_antialiasing, formatter);
  appendSetValue(out, u"width", m_width, formatter);
  appendSetValue(out, u"overlap", m_overlap, formatter);
  appendSetValue(out, u"type", m_type, formatter);
  appendSetValue(out, u"interval", m_interval, formatter);
  appendSetValue(out, u"linethickness", m_lineThickness, formatter);
  appendSetValue(out, u"tickthickness", m_tickThickness, formatter);
  out.append(u" />\r\n");
}

int CKxlSimpleFillSymbol::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"type", m_type, KXL_TYPE_STRING);
  readAttribute(element, u"color", m_color, KXL_TYPE_COLOR);
  readAttribute(element, u"transparency", m_transparency, KXL_TYPE_DOUBLE);
  readAttribute(element, u"antialiasing", m_antialiasing, KXL_TYPE_BOOL);
  readAttribute(element, u"overlap", m_overlap, KXL_TYPE_BOOL);
  readAttribute(element, u"interval", m_interval, KXL_TYPE_INT);
  return KXL_SUCCESS;
}

void CKxlSimpleFillSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<SIMPLEFILLSYMBOL");
  appendSetValue(out, u"color", m_color, formatter);
  appendSetValue(out, u"transparency", m_transparency, formatter);
  appendSetValue(out, u"antialiasing", m_antialiasing, formatter);
  appendSetValue(out, u"overlap", m_overlap, formatter);
  appendSetValue(out, u"type", m_type, formatter);
  appendSetValue(out, u"interval", m_interval, formatter);
  out.append(u" />\r\n");
}

int CKxlGradientFillSymbol::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"type", m_type, KXL_TYPE_STRING);
  readAttribute(element, u"startcolor", m_startColor, KXL_TYPE_COLOR);
  readAttribute(element, u"finishcolor", m_finishColor, KXL_TYPE_COLOR);
  readAttribute(element, u"transparency", m_transparency, KXL_TYPE_DOUBLE);
  readAttribute(element, u"antialiasing", m_antialiasing, KXL_TYPE_BOOL);
  readAttribute(element, u"overlap", m_overlap, KXL_TYPE_BOOL);
  return KXL_SUCCESS;
}

void CKxlGradientFillSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<GRADIENTFILLSYMBOL");
  appendSetValue(out, u"startcolor", m_startColor, formatter);
  appendSetValue(out, u"finishcolor", m_finishColor, formatter);
  appendSetValue(out, u"transparency", m_transparency, formatter);
  appendSetValue(out, u"antialiasing", m_antialiasing, formatter);
  appendSetValue(out, u"overlap", m_overlap, formatter);
  appendSetValue(out, u"type", m_type, formatter);
  out.append(u"/>\r\n");
}

int CKxlRasterFillSymbol::read(const DOMElement* element) {
  storeTagName(element);
  m_raster.read(element);
  readAttribute(element, u"overlap", m_overlap, KXL_TYPE_BOOL);
  return KXL_SUCCESS;
}

void CKxlRasterFillSymbol::toString2(CVemUString& out, int includeImage, CFormatter* formatter) {
  out.append(u"<RASTERFILLSYMBOL");
  m_raster.appendUrl(out, formatter);
  m_raster.appendImage(out, includeImage, formatter);
  m_raster.appendBlending(out, formatter);
  appendSetValue(out, u"overlap", m_overlap, formatter);
  out.append(u" />\r\n");
}

int CKxlSimplePolygonSymbol::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"filltype", m_fillType, KXL_TYPE_STRING);
  readAttribute(element, u"fillcolor", m_fillColor, KXL_TYPE_COLOR);
  readAttribute(element, u"fillinterval", m_fillInterval, KXL_TYPE_INT);
  readAttribute(element, u"filltransparency", m_fillTransparency, KXL_TYPE_DOUBLE);
  readAttribute(element, u"boundarywidth", m_boundaryWidth, KXL_TYPE_INT);
  readAttribute(element, u"boundarytype", m_boundaryType, KXL_TYPE_STRING);
  readAttribute(element, u"boundarycolor", m_boundaryColor, KXL_TYPE_COLOR);
  readAttribute(element, u"boundarytransparency", m_boundaryTransparency, KXL_TYPE_DOUBLE);
  readAttribute(element, u"boundarycaptype", m_boundaryCapType, KXL_TYPE_STRING);
  readAttribute(element, u"boundaryjointype", m_boundaryJoinType, KXL_TYPE_STRING);
  readAttribute(element, u"boundary", m_boundary, KXL_TYPE_BOOL);
  readAttribute(element, u"transparency", m_transparency, KXL_TYPE_DOUBLE);
  readAttribute(element, u"antialiasing", m_antialiasing, KXL_TYPE_BOOL);
  readAttribute(element, u"overlap", m_overlap, KXL_TYPE_BOOL);
  return KXL_SUCCESS;
}

void CKxlSimplePolygonSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<SIMPLEPOLYGONSYMBOL");
  appendSetValue(out, u"fillcolor", m_fillColor, formatter);
  appendSetValue(out, u"filltransparency", m_fillTransparency, formatter);
  appendSetValue(out, u"filltype", m_fillType, formatter);
  appendSetValue(out, u"fillinterval", m_fillInterval, formatter);
  appendSetValue(out, u"boundarycolor", m_boundaryColor, formatter);
  appendSetValue(out, u"boundarytransparency", m_boundaryTransparency, formatter);
  appendSetValue(out, u"boundarywidth", m_boundaryWidth, formatter);
  appendSetValue(out, u"boundarytype", m_boundaryType, formatter);
  appendSetValue(out, u"boundarycaptype", m_boundaryCapType, formatter);
  appendSetValue(out, u"boundaryjointype", m_boundaryJoinType, formatter);
  appendSetValue(out, u"boundary", m_boundary, formatter);
  appendSetValue(out, u"transparency", m_transparency, formatter);
  appendSetValue(out, u"antialiasing", m_antialiasing, formatter);
  appendSetValue(out, u"overlap", m_overlap, formatter);
  out.append(u" />\r\n");
}
