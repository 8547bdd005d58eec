// CKxlAcetatePoint, CKxlAcetateLine and CKxlAcetatePolygon: reading the coordinate text
// and the symbol, and writing them back.
#include "requestparser/CKxlAcetateGeometry.h"

#include <vector>

#include "KxlAcetateCoords.h"
#include "KxlHeldOut.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemPathCollectionImpl.h"
#include "geomkit/CVemPolygonImpl.h"
#include "geomkit/CVemPolylineImpl.h"
#include "geomkit/CVemRingCollectionImpl.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

template <class Interface, class Geometry>
int CKxlAcetateShape<Interface, Geometry>::readSymbol(const Node* element, int missingCode) {
  const Node* child = nullptr;
  if (!findFirstChildElement(element, child)) return missingCode;
  return createSymbolElement(static_cast<const Node*>(child), heldOut(m_symbol), &this->m_context);
}

template <class Interface, class Geometry>
void CKxlAcetateShape<Interface, Geometry>::appendSymbolAndClose(CVemUString& out, CFormatter* formatter,
                                                                 const UChar* closeTag) {
  if (m_symbol) m_symbol->appendKxl(out, formatter);
  out.append(closeTag);
}

template class CKxlAcetateShape<IKxlAcetatePoint, IVemMultiPoint>;
template class CKxlAcetateShape<IKxlAcetateLine, IVemPolyline>;
template class CKxlAcetateShape<IKxlAcetatePolygon, IVemPolygon>;

namespace {

// The one path of a line, or the one ring of a polygon, over a copy of `points`.
VemRef<CVemPathImpl> makePath(std::vector<CVemPt>& points) {
  return VemRef<CVemPathImpl>(new CVemPathImpl(points.data(), points.size(), 0));
}

VemRef<IVemPolyline> makePolyline(std::vector<CVemPt>& points) {
  VemRef<CVemPathImpl> path = makePath(points);
  VemRef<CVemPathCollectionImpl> paths(new CVemPathCollectionImpl(1));
  if (!path || !paths) return nullptr;
  paths->set(0, path.get());
  return VemRef<IVemPolyline>(new CVemPolylineImpl(paths.get()));
}

// The ring keeps the points in the order read; no closing point is added.
VemRef<IVemPolygon> makePolygon(std::vector<CVemPt>& points) {
  VemRef<CVemPathImpl> path = makePath(points);
  if (!path) return nullptr;
  VemRef<CVemRingImpl> ring(new CVemRingImpl(path.get()));
  VemRef<CVemRingCollectionImpl> rings(new CVemRingCollectionImpl(1));
  if (!ring || !rings) return nullptr;
  rings->set(0, ring.get());
  return VemRef<IVemPolygon>(new CVemPolygonImpl(rings.get()));
}

// The codes a line or a polygon gives for each way its `coords` text can fail.
struct PointListCodes {
  int missing, incorrect, noPieces, oddPieces;
};
constexpr PointListCodes kLineCodes{KXL_ACETATE_LINE_COORDSNOTFOUND, KXL_ACETATE_LINE_COORDINCORRECT,
                                    KXL_ACETATE_LINE_XYNOTFOUND, KXL_ACETATE_LINE_NOTALLXYFOUND};
constexpr PointListCodes kPolygonCodes{KXL_ACETATE_POLYGON_COORDSNOTFOUND, KXL_ACETATE_POLYGON_COORDINCORRECT,
                                       KXL_ACETATE_POLYGON_XYNOTFOUND, KXL_ACETATE_POLYGON_NOTALLXYFOUND};

// 1 when the points were read, else the form's code for the way the text failed.
int pointListResult(KxlCoordsResult read, const PointListCodes& codes) {
  switch (read) {
    case KxlCoordsResult::Read:
      break;
    case KxlCoordsResult::Missing:
      return codes.missing;
    case KxlCoordsResult::Incorrect:
      return codes.incorrect;
    case KxlCoordsResult::NoPieces:
      return codes.noPieces;
    case KxlCoordsResult::OddPieces:
      return codes.oddPieces;
  }
  return KXL_SUCCESS;
}

// Appends the opening tag of a line or polygon with the points of its one part: the
// first path of the polyline or ring of the polygon, or null when there is none.
void appendPointListOpenTag(CVemUString& out, const UChar* openTag, IVemPath* part, const CKxlParseContext& context) {
  VemRef<IVemPointCollection> points(part ? part->getPoints() : nullptr);
  out.append(openTag);
  appendAcetatePointListCoords(out, points.get(), context);
  out.append(u" >\r\n");
}

}  // namespace

int CKxlAcetatePoint::read(const Node* element) {
  storeTagName(element);
  CVemPt point;
  switch (readAcetatePoint(element, m_context, point)) {
    case KxlCoordsResult::Read:
      break;
    case KxlCoordsResult::Missing:
      return KXL_ACETATE_POINT_COORDNOTFOUND;
    default:
      return KXL_ACETATE_POINT_COORDINCORRECT;
  }
  m_geometry = makeOnePointGeometry(point);
  if (!m_geometry) return KXL_FAILURE;  // out of memory
  return readSymbol(element, KXL_ACETATE_POINT_SYMBOLNOTFOUND);
}

void CKxlAcetatePoint::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<POINT");
  appendAcetatePointCoords(out, m_geometry.get(), m_context);
  out.append(u">\r\n");
  appendSymbolAndClose(out, formatter, u"</POINT>\r\n");
}

int CKxlAcetateLine::read(const Node* element) {
  storeTagName(element);
  std::vector<CVemPt> points;
  const int result = pointListResult(readAcetatePointList(element, m_context, points), kLineCodes);
  if (result != KXL_SUCCESS) return result;
  m_geometry = makePolyline(points);
  if (!m_geometry) return KXL_FAILURE;  // out of memory
  return readSymbol(element, KXL_ACETATE_LINE_SYMBOLNOTFOUND);
}

void CKxlAcetateLine::appendKxl(CVemUString& out, CFormatter* formatter) {
  VemRef<IVemPath> path(m_geometry ? m_geometry->getPath(0) : nullptr);
  appendPointListOpenTag(out, u"<LINE", path.get(), m_context);
  appendSymbolAndClose(out, formatter, u"</LINE>\r\n");
}

int CKxlAcetatePolygon::read(const Node* element) {
  storeTagName(element);
  std::vector<CVemPt> points;
  const int result = pointListResult(readAcetatePointList(element, m_context, points), kPolygonCodes);
  if (result != KXL_SUCCESS) return result;
  m_geometry = makePolygon(points);
  if (!m_geometry) return KXL_FAILURE;  // out of memory
  return readSymbol(element, KXL_ACETATE_POLYGON_SYMBOLNOTFOUND);
}

void CKxlAcetatePolygon::appendKxl(CVemUString& out, CFormatter* formatter) {
  VemRef<IVemRing> ring(m_geometry ? m_geometry->getRing(0) : nullptr);
  appendPointListOpenTag(out, u"<POLYGON", ring.get(), m_context);
  appendSymbolAndClose(out, formatter, u"</POLYGON>\r\n");
}
