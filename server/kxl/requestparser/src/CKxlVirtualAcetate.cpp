// The virtual acetate forms: walking the OBJECT's children for the geometry element and
// the symbol, and writing both back.
#include "requestparser/CKxlVirtualAcetate.h"

#include "KxlHeldOut.h"
#include "corekit/VemInterfaceIds.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

namespace {

// What tells the three forms apart.
template <class Geometry>
struct VirtualForm;

template <>
struct VirtualForm<IVemMultiPoint> {
  static constexpr const UChar* kTagName = u"virtualAcetatePoint";
  static constexpr long kGeometryId = IID_IVemMultiPoint;
  static constexpr int kSymbolMissing = KXL_ACETATE_POINT_SYMBOLNOTFOUND;
  static constexpr bool kSkipsFailedSymbol = false;
  static bool isGeometryTag(const Node* e) { return tagIs(e, "MULTIPOINT"); }
  static bool isSymbolTag(const Node* e) {
    return tagIs(e, "RASTERMARKERSYMBOL") || tagIs(e, "SIMPLEMARKERSYMBOL") || tagIs(e, "TRUETYPEMARKERSYMBOL");
  }
};

template <>
struct VirtualForm<IVemPolyline> {
  static constexpr const UChar* kTagName = u"virtualAcetateLine";
  static constexpr long kGeometryId = IID_IVemPolyline;
  static constexpr int kSymbolMissing = KXL_ACETATE_LINE_SYMBOLNOTFOUND;
  static constexpr bool kSkipsFailedSymbol = false;
  static bool isGeometryTag(const Node* e) { return tagIs(e, "POLYLINE"); }
  static bool isSymbolTag(const Node* e) {
    return tagIs(e, "HASHLINESYMBOL") || tagIs(e, "SIMPLELINESYMBOL") || VirtualForm<IVemMultiPoint>::isSymbolTag(e);
  }
};

template <>
struct VirtualForm<IVemPolygon> {
  static constexpr const UChar* kTagName = u"virtualAcetatePolygon";
  static constexpr long kGeometryId = IID_IVemPolygon;
  static constexpr int kSymbolMissing = KXL_ACETATE_POLYGON_SYMBOLNOTFOUND;
  // A polygon tries a later symbol child when one fails.
  static constexpr bool kSkipsFailedSymbol = true;
  static bool isGeometryTag(const Node* e) { return tagIs(e, "POLYGON") || tagIs(e, "ENVELOPE"); }
  static bool isSymbolTag(const Node* e) {
    // SIMPLEFILLSYMBOL, the plain fill, is a polygon's symbol too.
    return tagIs(e, "GRADIENTFILLSYMBOL") || tagIs(e, "RASTERFILLSYMBOL") || tagIs(e, "SIMPLEFILLSYMBOL") ||
           tagIs(e, "SIMPLEPOLYGONSYMBOL") || VirtualForm<IVemPolyline>::isSymbolTag(e);
  }
};

}  // namespace

template <class Interface, class Geometry>
Geometry* CKxlVirtualAcetateShape<Interface, Geometry>::getGeometry() {
  if (!m_geometryElement) return nullptr;
  VemRef<IVemGeometry> geometry(m_geometryElement->getGeometry());
  return VemRef<Geometry>::query(geometry.get(), VirtualForm<Geometry>::kGeometryId).detach();
}

template <class Interface, class Geometry>
int CKxlVirtualAcetateShape<Interface, Geometry>::read(const Node* object) {
  using Form = VirtualForm<Geometry>;
  this->setTagName(Form::kTagName);
  for (const Node* node = object->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    if (!m_geometryElement && Form::isGeometryTag(child)) {
      const int result = createGeometryElement(child, &this->m_context, heldOut(m_geometryElement));
      // A polygon's POLYGON element is kept as read whatever its result, but an element
      // that could not be made at all ends the read.
      const bool tested = !Form::kSkipsFailedSymbol || tagIs(child, "ENVELOPE") || !m_geometryElement;
      if (tested && result != KXL_SUCCESS) return result;
    } else if (!m_symbol && Form::isSymbolTag(child)) {
      const int result = createSymbolElement(child, heldOut(m_symbol), &this->m_context);
      // KXL_FAILURE is no symbol's own code: the symbol could not be made at all.
      if (result != KXL_SUCCESS && (!Form::kSkipsFailedSymbol || result == KXL_FAILURE)) return result;
    }
  }
  return m_symbol ? KXL_SUCCESS : Form::kSymbolMissing;
}

template <class Interface, class Geometry>
void CKxlVirtualAcetateShape<Interface, Geometry>::appendKxl(CVemUString& out, CFormatter* formatter) {
  if (m_symbol) m_symbol->appendKxl(out, formatter);
  if (m_geometryElement) m_geometryElement->appendKxl(out, formatter);
}

template class CKxlVirtualAcetateShape<IKxlAcetatePoint, IVemMultiPoint>;
template class CKxlVirtualAcetateShape<IKxlAcetateLine, IVemPolyline>;
template class CKxlVirtualAcetateShape<IKxlAcetatePolygon, IVemPolygon>;
