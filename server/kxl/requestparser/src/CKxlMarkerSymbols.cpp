// Reading and writing the marker symbol elements, each by its attribute table. The tables
// are in the order the elements write their attributes, which is what peers expect.
#include "requestparser/CKxlMarkerSymbols.h"

#include "KxlAttributeTable.h"
#include "KxlRasterImageTable.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

template <>
struct kxl::AttributeTable<CKxlSimpleMarkerSymbol> {
  using E = CKxlSimpleMarkerSymbol;
  static constexpr Attribute<E> all[] = {
      {u"type", &E::m_type, KXL_TYPE_STRING, kWrittenWhenUnset},
      {u"color", &E::m_color, KXL_TYPE_COLOR},
      {u"transparency", &E::m_transparency, KXL_TYPE_DOUBLE},
      {u"antialiasing", &E::m_antialiasing, KXL_TYPE_BOOL},
      {u"width", &E::m_width, KXL_TYPE_INT, kSymbolSize},
      {u"shadow", &E::m_shadow, KXL_TYPE_COLOR},
      {u"overlap", &E::m_overlap, KXL_TYPE_BOOL},
      {u"glowing", &E::m_glowing, KXL_TYPE_COLOR},
      {u"outline", &E::m_outline, KXL_TYPE_COLOR},
      {u"blockout", &E::m_blockout, KXL_TYPE_COLOR},
      {u"usecentroid", &E::m_useCentroid, KXL_TYPE_BOOL},
  };
};
using SimpleMarkerTable = kxl::AttributeTable<CKxlSimpleMarkerSymbol>;

template <>
struct kxl::AttributeTable<CKxlTrueTypeMarkerSymbol> {
  using E = CKxlTrueTypeMarkerSymbol;
  // Read first: without either of them nothing else is read.
  static constexpr Attribute<E> character[] = {
      {u"character", &E::m_character, KXL_TYPE_INT},
      {u"characterfield", &E::m_characterField, KXL_TYPE_STRING, kQualified},
  };
  static constexpr Attribute<E> rest[] = {
      {u"fontcolor", &E::m_fontColor, KXL_TYPE_COLOR},
      {u"transparency", &E::m_transparency, KXL_TYPE_DOUBLE},
      {u"antialiasing", &E::m_antialiasing, KXL_TYPE_BOOL},
      {u"shadow", &E::m_shadow, KXL_TYPE_COLOR},
      {u"glowing", &E::m_glowing, KXL_TYPE_COLOR},
      {u"outline", &E::m_outline, KXL_TYPE_COLOR},
      {u"blockout", &E::m_blockout, KXL_TYPE_COLOR},
      {u"font", &E::m_font, KXL_TYPE_STRING},
      {u"fontstyle", &E::m_fontStyle, KXL_TYPE_STRING},
      {u"fontsize", &E::m_fontSize, KXL_TYPE_INT, kSymbolSize},
      {u"angle", &E::m_angle, KXL_TYPE_DOUBLE},
      {u"anglefield", &E::m_angleField, KXL_TYPE_STRING, kQualified},
      {u"overlap", &E::m_overlap, KXL_TYPE_BOOL},
      {u"usecentroid", &E::m_useCentroid, KXL_TYPE_BOOL},
      {u"rotatemethod", &E::m_rotateMethod, KXL_TYPE_STRING},
      {u"hotspot", &E::m_hotspot, KXL_TYPE_PAIR},
  };
};
using TrueTypeMarkerTable = kxl::AttributeTable<CKxlTrueTypeMarkerSymbol>;

// Written around the raster image's attributes (kxl::appendRasterSymbol).
template <>
struct kxl::AttributeTable<CKxlRasterMarkerSymbol> {
  using E = CKxlRasterMarkerSymbol;
  static constexpr Attribute<E> beforeImage[] = {{u"overlap", &E::m_overlap, KXL_TYPE_BOOL}};
  static constexpr Attribute<E> afterImage[] = {
      {u"size", &E::m_size, KXL_TYPE_PAIR, kSymbolSize},
      {u"hotspot", &E::m_hotspot, KXL_TYPE_PAIR},
      {u"shadow", &E::m_shadow, KXL_TYPE_COLOR},
      {u"usecentroid", &E::m_useCentroid, KXL_TYPE_BOOL},
  };
};

template <>
struct kxl::AttributeTable<CKxlCalloutMarkerSymbol> {
  using E = CKxlCalloutMarkerSymbol;
  static constexpr Attribute<E> all[] = {
      {u"fontcolor", &E::m_fontColor, KXL_TYPE_COLOR},
      {u"transparency", &E::m_transparency, KXL_TYPE_DOUBLE},
      {u"antialiasing", &E::m_antialiasing, KXL_TYPE_BOOL},
      {u"boundarycolor", &E::m_boundaryColor, KXL_TYPE_COLOR},
      {u"shadow", &E::m_shadow, KXL_TYPE_COLOR},
      {u"glowing", &E::m_glowing, KXL_TYPE_COLOR},
      {u"outline", &E::m_outline, KXL_TYPE_COLOR},
      {u"backcolor", &E::m_backColor, KXL_TYPE_COLOR},
      {u"font", &E::m_font, KXL_TYPE_STRING},
      {u"fontstyle", &E::m_fontStyle, KXL_TYPE_STRING},
      {u"interval", &E::m_interval, KXL_TYPE_INT, kSymbolSize},
      {u"fontsize", &E::m_fontSize, KXL_TYPE_INT, kSymbolSize},
  };
};
using CalloutMarkerTable = kxl::AttributeTable<CKxlCalloutMarkerSymbol>;

template <>
struct kxl::AttributeTable<CKxlTextMarkerSymbol> {
  using E = CKxlTextMarkerSymbol;
  static constexpr Attribute<E> all[] = {
      {u"fontcolor", &E::m_fontColor, KXL_TYPE_COLOR},
      {u"blockout", &E::m_blockout, KXL_TYPE_COLOR},
      {u"outline", &E::m_outline, KXL_TYPE_COLOR},
      {u"glowing", &E::m_glowing, KXL_TYPE_COLOR},
      {u"transparency", &E::m_transparency, KXL_TYPE_DOUBLE},
      {u"antialiasing", &E::m_antialiasing, KXL_TYPE_BOOL},
      {u"shadow", &E::m_shadow, KXL_TYPE_COLOR},
      {u"font", &E::m_font, KXL_TYPE_STRING},
      {u"fontstyle", &E::m_fontStyle, KXL_TYPE_STRING},
      {u"interval", &E::m_interval, KXL_TYPE_INT, kSymbolSize},
      {u"fontsize", &E::m_fontSize, KXL_TYPE_INT, kSymbolSize},
      {u"overlap", &E::m_overlap, KXL_TYPE_BOOL},
      {u"printmode", &E::m_printMode, KXL_TYPE_STRING},
      {u"halignment", &E::m_hAlignment, KXL_TYPE_STRING},
      {u"valignment", &E::m_vAlignment, KXL_TYPE_STRING},
      {u"angle", &E::m_angle, KXL_TYPE_DOUBLE},
  };
};
using TextMarkerTable = kxl::AttributeTable<CKxlTextMarkerSymbol>;

int CKxlSimpleMarkerSymbol::read(const Node* element) {
  storeTagName(element);
  return kxl::readAttributes(element, *this, SimpleMarkerTable::all);
}

void CKxlSimpleMarkerSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<SIMPLEMARKERSYMBOL");
  kxl::appendAttributes(out, *this, SimpleMarkerTable::all, formatter);
  out.append(u" />\r\n");
}

int CKxlTrueTypeMarkerSymbol::read(const Node* element) {
  storeTagName(element);
  kxl::readAttributes(element, *this, TrueTypeMarkerTable::character, m_fieldQualifier);
  if (!m_character.isValid() && !m_characterField.isValid()) return KXL_TRUETYPEMARKERSYMBOL_CHARACTERNOTFOUND;
  return kxl::readAttributes(element, *this, TrueTypeMarkerTable::rest, m_fieldQualifier);
}

void CKxlTrueTypeMarkerSymbol::unqualifyFieldNames() {
  kxl::stripQualifiers(*this, TrueTypeMarkerTable::character);
  kxl::stripQualifiers(*this, TrueTypeMarkerTable::rest);
}

void CKxlTrueTypeMarkerSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<TRUETYPEMARKERSYMBOL");
  kxl::appendAttributes(out, *this, TrueTypeMarkerTable::character, formatter);
  kxl::appendAttributes(out, *this, TrueTypeMarkerTable::rest, formatter);
  out.append(u" />\r\n");
}

int CKxlRasterMarkerSymbol::read(const Node* element) {
  storeTagName(element);
  return kxl::readRasterSymbol(element, *this, m_raster);
}

void CKxlRasterMarkerSymbol::toString2(CVemUString& out, int includeImage, CFormatter* formatter) {
  out.append(u"<RASTERMARKERSYMBOL");
  kxl::appendRasterSymbol(out, *this, m_raster, includeImage, formatter);
  out.append(u" />\r\n");
}

int CKxlCalloutMarkerSymbol::read(const Node* element) {
  storeTagName(element);
  return kxl::readAttributes(element, *this, CalloutMarkerTable::all);
}

void CKxlCalloutMarkerSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<CALLOUTMARKERSYMBOL");
  kxl::appendAttributes(out, *this, CalloutMarkerTable::all, formatter);
  out.append(u" />\r\n");
}

int CKxlTextMarkerSymbol::read(const Node* element) {
  storeTagName(element);
  return kxl::readAttributes(element, *this, TextMarkerTable::all);
}

void CKxlTextMarkerSymbol::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<TEXTMARKERSYMBOL");
  kxl::appendAttributes(out, *this, TextMarkerTable::all, formatter);
  out.append(u" />\r\n");
}

void kxl::addMarkerSymbolAttributes(std::vector<ElementAttributes>& tables) {
  tables.push_back(describeAttributes("SIMPLEMARKERSYMBOL", SimpleMarkerTable::all));
  tables.push_back(
      describeAttributes("TRUETYPEMARKERSYMBOL", TrueTypeMarkerTable::character, TrueTypeMarkerTable::rest));
  tables.push_back(describeRasterSymbol<CKxlRasterMarkerSymbol>("RASTERMARKERSYMBOL"));
  tables.push_back(describeAttributes("CALLOUTMARKERSYMBOL", CalloutMarkerTable::all));
  tables.push_back(describeAttributes("TEXTMARKERSYMBOL", TextMarkerTable::all));
}
