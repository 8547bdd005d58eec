// Reading and writing the line and fill symbol elements, each by its attribute table in
// the order the element writes its attributes.
#include "requestparser/CKxlLineFillSymbols.h"

#include "KxlAttributeTable.h"
#include "KxlRasterImageTable.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

template <>
struct kxl::AttributeTable<CKxlSimpleLineSymbol> {
  using E = CKxlSimpleLineSymbol;
  static constexpr Attribute<E> all[] = {
      {u"color", &E::m_color, KXL_TYPE_COLOR},
      {u"transparency", &E::m_transparency, KXL_TYPE_DOUBLE},
      {u"antialiasing", &E::m_antialiasing, KXL_TYPE_BOOL},
      {u"width", &E::m_width, KXL_TYPE_INT, kSymbolSize},
      {u"overlap", &E::m_overlap, KXL_TYPE_BOOL},
      {u"type", &E::m_type, KXL_TYPE_STRING},
      {u"captype", &E::m_capType, KXL_TYPE_STRING},
      {u"jointype", &E::m_joinType, KXL_TYPE_STRING},
  };
};
using SimpleLineTable = kxl::AttributeTable<CKxlSimpleLineSymbol>;

template <>
struct kxl::AttributeTable<CKxlHashLineSymbol> {
  using E = CKxlHashLineSymbol;
  static constexpr Attribute<E> all[] = {
      {u"color", &E::m_color, KXL_TYPE_COLOR},
      {u"transparency", &E::m_transparency, KXL_TYPE_DOUBLE},
      {u"antialiasing", &E::m_antialiasing, KXL_TYPE_BOOL},
      {u"width", &E::m_width, KXL_TYPE_INT, kSymbolSize},
      {u"overlap", &E::m_overlap, KXL_TYPE_BOOL},
      {u"type", &E::m_type, KXL_TYPE_STRING},
      {u"interval", &E::m_interval, KXL_TYPE_INT, kSymbolSize},
      {u"linethickness", &E::m_lineThickness, KXL_TYPE_INT, kSymbolSize},
      {u"tickthickness", &E::m_tickThickness, KXL_TYPE_INT, kSymbolSize},
  };
};
using HashLineTable = kxl::AttributeTable<CKxlHashLineSymbol>;

template <>
struct kxl::AttributeTable<CKxlSimpleFillSymbol> {
  using E = CKxlSimpleFillSymbol;
  static constexpr Attribute<E> all[] = {
      {u"color", &E::m_color, KXL_TYPE_COLOR},
      {u"transparency", &E::m_transparency, KXL_TYPE_DOUBLE},
      {u"antialiasing", &E::m_antialiasing, KXL_TYPE_BOOL},
      {u"overlap", &E::m_overlap, KXL_TYPE_BOOL},
      {u"type", &E::m_type, KXL_TYPE_STRING},
      {u"interval", &E::m_interval, KXL_TYPE_INT, kSymbolSize},
  };
};
using SimpleFillTable = kxl::AttributeTable<CKxlSimpleFillSymbol>;

template <>
struct kxl::AttributeTable<CKxlGradientFillSymbol> {
  using E = CKxlGradientFillSymbol;
  static constexpr Attribute<E> all[] = {
      {u"startcolor", &E::m_startColor, KXL_TYPE_COLOR},
      {u"finishcolor", &E::m_finishColor, KXL_TYPE_COLOR},
      {u"transparency", &E::m_transparency, KXL_TYPE_DOUBLE},
      {u"antialiasing", &E::m_antialiasing, KXL_TYPE_BOOL},
      {u"overlap", &E::m_overlap, KXL_TYPE_BOOL},
      {u"type", &E::m_type, KXL_TYPE_STRING},
  };
};
using GradientFillTable = kxl::AttributeTable<CKxlGradientFillSymbol>;

// Written after the raster image's url, image and blending.
template <>
struct kxl::AttributeTable<CKxlRasterFillSymbol> {
  using E = CKxlRasterFillSymbol;
  static constexpr Attribute<E> all[] = {{u"overlap", &E::m_overlap, KXL_TYPE_BOOL}};
};
using RasterFillTable = kxl::AttributeTable<CKxlRasterFillSymbol>;

template <>
struct kxl::AttributeTable<CKxlSimplePolygonSymbol> {
  using E = CKxlSimplePolygonSymbol;
  static constexpr Attribute<E> all[] = {
      {u"fillcolor", &E::m_fillColor, KXL_TYPE_COLOR},
      {u"filltransparency", &E::m_fillTransparency, KXL_TYPE_DOUBLE},
      {u"filltype", &E::m_fillType, KXL_TYPE_STRING},
      {u"fillinterval", &E::m_fillInterval, KXL_TYPE_INT, kSymbolSize},
      {u"boundarycolor", &E::m_boundaryColor, KXL_TYPE_COLOR},
      {u"boundarytransparency", &E::m_boundaryTransparency, KXL_TYPE_DOUBLE},
      {u"boundarywidth", &E::m_boundaryWidth, KXL_TYPE_INT, kSymbolSize},
      {u"boundarytype", &E::m_boundaryType, KXL_TYPE_STRING},
      {u"boundarycaptype", &E::m_boundaryCapType, KXL_TYPE_STRING},
      {u"boundaryjointype", &E::m_boundaryJoinType, KXL_TYPE_STRING},
      {u"boundary", &E::m_boundary, KXL_TYPE_BOOL},
      {u"transparency", &E::m_transparency, KXL_TYPE_DOUBLE},
      {u"antialiasing", &E::m_antialiasing, KXL_TYPE_BOOL},
      {u"overlap", &E::m_overlap, KXL_TYPE_BOOL},
  };
};
using SimplePolygonTable = kxl::AttributeTable<CKxlSimplePolygonSymbol>;

int CKxlSimpleLineSymbol::read(const Node* element) {
  storeTagName(element);
  return kxl::readAttributes(element, *this, SimpleLineTable::all);
}

void CKxlSimpleLineSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<SIMPLELINESYMBOL");
  kxl::appendAttributes(out, *this, SimpleLineTable::all, formatter);
  out.append(u" />\r\n");
}

int CKxlHashLineSymbol::read(const Node* element) {
  storeTagName(element);
  return kxl::readAttributes(element, *this, HashLineTable::all);
}

void CKxlHashLineSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<HASHLINESYMBOL");
  kxl::appendAttributes(out, *this, HashLineTable::all, formatter);
  out.append(u" />\r\n");
}

int CKxlSimpleFillSymbol::read(const Node* element) {
  storeTagName(element);
  return kxl::readAttributes(element, *this, SimpleFillTable::all);
}

void CKxlSimpleFillSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<SIMPLEFILLSYMBOL");
  kxl::appendAttributes(out, *this, SimpleFillTable::all, formatter);
  out.append(u" />\r\n");
}

int CKxlGradientFillSymbol::read(const Node* element) {
  storeTagName(element);
  return kxl::readAttributes(element, *this, GradientFillTable::all);
}

void CKxlGradientFillSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<GRADIENTFILLSYMBOL");
  kxl::appendAttributes(out, *this, GradientFillTable::all, formatter);
  out.append(u"/>\r\n");
}

int CKxlRasterFillSymbol::read(const Node* element) {
  storeTagName(element);
  m_raster.read(element);
  return kxl::readAttributes(element, *this, RasterFillTable::all);
}

void CKxlRasterFillSymbol::toString2(CVemUString& out, int includeImage, CFormatter* formatter) {
  out.append(u"<RASTERFILLSYMBOL");
  m_raster.appendUrl(out, formatter);
  m_raster.appendImage(out, includeImage, formatter);
  m_raster.appendBlending(out, formatter);
  kxl::appendAttributes(out, *this, RasterFillTable::all, formatter);
  out.append(u" />\r\n");
}

int CKxlSimplePolygonSymbol::read(const Node* element) {
  storeTagName(element);
  return kxl::readAttributes(element, *this, SimplePolygonTable::all);
}

void CKxlSimplePolygonSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<SIMPLEPOLYGONSYMBOL");
  kxl::appendAttributes(out, *this, SimplePolygonTable::all, formatter);
  out.append(u" />\r\n");
}

void kxl::addLineFillSymbolAttributes(std::vector<ElementAttributes>& tables) {
  tables.push_back(describeAttributes("SIMPLELINESYMBOL", SimpleLineTable::all));
  tables.push_back(describeAttributes("HASHLINESYMBOL", HashLineTable::all));
  tables.push_back(describeAttributes("SIMPLEFILLSYMBOL", SimpleFillTable::all));
  tables.push_back(describeAttributes("GRADIENTFILLSYMBOL", GradientFillTable::all));
  tables.push_back(describeAttributes("RASTERFILLSYMBOL", RasterImageTable::url, RasterImageTable::image,
                                      RasterImageTable::blending, RasterFillTable::all));
  tables.push_back(describeAttributes("SIMPLEPOLYGONSYMBOL", SimplePolygonTable::all));
}
