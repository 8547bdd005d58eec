// Reading and writing the value classes, each by its attribute table in the order the
// element writes its attributes.
#include "requestparser/CKxlValueClasses.h"

#include "KxlAttributeTable.h"
#include "KxlHeldOut.h"
#include "requestparser/CKxlSymbolElement.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

template <>
struct kxl::AttributeTable<CKxlExactElement> {
  using E = CKxlExactElement;
  static constexpr Attribute<E> all[] = {
      {u"value", &E::m_value, KXL_TYPE_STRING, kWrittenWhenUnset},
      {u"method", &E::m_method, KXL_TYPE_STRING},
      {u"label", &E::m_label, KXL_TYPE_STRING},
  };
};
using ExactTable = kxl::AttributeTable<CKxlExactElement>;

template <>
struct kxl::AttributeTable<CKxlRangeElement> {
  using E = CKxlRangeElement;
  static constexpr Attribute<E> all[] = {
      {u"lower", &E::m_lower, KXL_TYPE_STRING, kNoFlags, KXL_RANGE_LOWERNOTFOUND},
      {u"upper", &E::m_upper, KXL_TYPE_STRING, kNoFlags, KXL_RANGE_UPPERNOTFOUND},
      {u"equality", &E::m_equality, KXL_TYPE_STRING},
      {u"label", &E::m_label, KXL_TYPE_STRING},
  };
};
using RangeTable = kxl::AttributeTable<CKxlRangeElement>;

template <>
struct kxl::AttributeTable<CKxlOtherElement> {
  using E = CKxlOtherElement;
  static constexpr Attribute<E> all[] = {{u"label", &E::m_label, KXL_TYPE_STRING}};
};
using OtherTable = kxl::AttributeTable<CKxlOtherElement>;

template <>
struct kxl::AttributeTable<CKxlRasterExactElement> {
  using E = CKxlRasterExactElement;
  static constexpr Attribute<E> all[] = {
      {u"value", &E::m_value, KXL_TYPE_DOUBLE, kNoFlags, KXL_RASTEREXACT_VALUENOTFOUND},
      {u"color", &E::m_color, KXL_TYPE_COLOR},
      {u"transparency", &E::m_transparency, KXL_TYPE_DOUBLE},
      {u"label", &E::m_label, KXL_TYPE_STRING},
  };
};
using RasterExactTable = kxl::AttributeTable<CKxlRasterExactElement>;

template <>
struct kxl::AttributeTable<CKxlRasterRangeElement> {
  using E = CKxlRasterRangeElement;
  static constexpr Attribute<E> all[] = {
      {u"lower", &E::m_lower, KXL_TYPE_STRING, kNoFlags, KXL_RASTERRANGE_LOWERNOTFOUND},
      {u"upper", &E::m_upper, KXL_TYPE_STRING, kNoFlags, KXL_RASTERRANGE_UPPERNOTFOUND},
      {u"color", &E::m_color, KXL_TYPE_COLOR},
      {u"transparency", &E::m_transparency, KXL_TYPE_DOUBLE},
      {u"label", &E::m_label, KXL_TYPE_STRING},
      {u"equality", &E::m_equality, KXL_TYPE_STRING},
  };
};
using RasterRangeTable = kxl::AttributeTable<CKxlRasterRangeElement>;

template <>
struct kxl::AttributeTable<CKxlRasterOtherElement> {
  using E = CKxlRasterOtherElement;
  static constexpr Attribute<E> all[] = {
      {u"color", &E::m_color, KXL_TYPE_COLOR},
      {u"transparency", &E::m_transparency, KXL_TYPE_DOUBLE},
      {u"label", &E::m_label, KXL_TYPE_STRING},
  };
};
using RasterOtherTable = kxl::AttributeTable<CKxlRasterOtherElement>;

template <class Interface, long OwnId>
int CKxlValueClassElement<Interface, OwnId>::readSymbol(const Node* element, int missingCode) {
  const kxl::Node* child = nullptr;
  if (!findFirstChildElement(element, child)) return missingCode;
  return createSymbolElement(static_cast<const Node*>(child), heldOut(m_symbol), *m_fieldPrefix, &this->m_context);
}

template int CKxlValueClassElement<IKxlExact, IID_IKxlExact>::readSymbol(const Node*, int);
template int CKxlValueClassElement<IKxlRange, IID_IKxlRange>::readSymbol(const Node*, int);
template int CKxlValueClassElement<IKxlOther, IID_IKxlOther>::readSymbol(const Node*, int);

int CKxlExactElement::read(const Node* element) {
  storeTagName(element);
  kxl::readAttributes(element, *this, ExactTable::all);
  return readSymbol(element, KXL_EXACT_SYMBOLNOTFOUND);
}

void CKxlExactElement::appendKxlWithFlag(CVemUString& out, int symbolFlag, CFormatter* formatter) {
  out.append(u"<EXACT");
  kxl::appendAttributes(out, *this, ExactTable::all, formatter);
  out.append(u">\r\n");
  appendSymbol(out, symbolFlag, formatter);
  out.append(u"</EXACT>\r\n");
}

int CKxlRangeElement::read(const Node* element) {
  storeTagName(element);
  const int result = kxl::readAttributes(element, *this, RangeTable::all);
  if (result != KXL_SUCCESS) return result;
  return readSymbol(element, KXL_RANGE_SYMBOLNOTFOUND);
}

void CKxlRangeElement::appendKxlWithFlag(CVemUString& out, int symbolFlag, CFormatter* formatter) {
  out.append(u"<RANGE");
  kxl::appendAttributes(out, *this, RangeTable::all, formatter);
  out.append(u">\r\n");
  appendSymbol(out, symbolFlag, formatter);
  out.append(u"</RANGE>\r\n");
}

int CKxlOtherElement::read(const Node* element) {
  storeTagName(element);
  kxl::readAttributes(element, *this, OtherTable::all);
  return readSymbol(element, KXL_OTHER_SYMBOLNOTFOUND);
}

void CKxlOtherElement::appendKxlWithFlag(CVemUString& out, int symbolFlag, CFormatter* formatter) {
  out.append(u"<OTHER");
  kxl::appendAttributes(out, *this, OtherTable::all, formatter);
  out.append(u">\r\n");
  appendSymbol(out, symbolFlag, formatter);
  out.append(u"</OTHER>\r\n");
}

int CKxlRasterExactElement::read(const Node* element) {
  storeTagName(element);
  return kxl::readAttributes(element, *this, RasterExactTable::all);
}

void CKxlRasterExactElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<RASTER_EXACT");
  kxl::appendAttributes(out, *this, RasterExactTable::all, formatter);
  out.append(u"/>\r\n");
}

int CKxlRasterRangeElement::read(const Node* element) {
  storeTagName(element);
  return kxl::readAttributes(element, *this, RasterRangeTable::all);
}

void CKxlRasterRangeElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<RASTER_RANGE");
  kxl::appendAttributes(out, *this, RasterRangeTable::all, formatter);
  out.append(u"/>\r\n");
}

int CKxlRasterOtherElement::read(const Node* element) {
  storeTagName(element);
  return kxl::readAttributes(element, *this, RasterOtherTable::all);
}

void CKxlRasterOtherElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<RASTER_OTHER");
  kxl::appendAttributes(out, *this, RasterOtherTable::all, formatter);
  out.append(u" />\r\n");
}

void kxl::addValueClassAttributes(std::vector<ElementAttributes>& tables) {
  tables.push_back(describeAttributes("EXACT", ExactTable::all));
  tables.push_back(describeAttributes("RANGE", RangeTable::all));
  tables.push_back(describeAttributes("OTHER", OtherTable::all));
  tables.push_back(describeAttributes("RASTER_EXACT", RasterExactTable::all));
  tables.push_back(describeAttributes("RASTER_RANGE", RasterRangeTable::all));
  tables.push_back(describeAttributes("RASTER_OTHER", RasterOtherTable::all));
}
