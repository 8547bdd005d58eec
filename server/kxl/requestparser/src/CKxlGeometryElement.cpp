// Reading and writing the MULTIPOINT, POLYLINE and POLYGON elements.
#include "requestparser/CKxlGeometryElement.h"

#include <vector>

#include "KxlDescendants.h"
#include "KxlPointList.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemMultiPointImpl.h"
#include "geomkit/CVemPathCollectionImpl.h"
#include "geomkit/CVemPolygonImpl.h"
#include "geomkit/CVemPolylineImpl.h"
#include "geomkit/CVemRingCollectionImpl.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

namespace {

// The signed area of a ring, positive when it runs clockwise; false for rings of fewer
// than three points, which have none.
bool signedArea(CVemRingImpl* ring, double& area) {
  double x = 0, y = 0;
  return ring->getCentroid(x, y, area) == 0;
}

// A ring of the points, built in reverse order when `wantClockwise` says so and the
// points run the other way. The ring is built from the ordered points at once: a ring
// built counter-clockwise counts as a hole, and reversing it afterwards would keep it one.
VemRef<CVemRingImpl> makeOrientedRing(std::vector<CVemPt>& points, bool wantClockwise) {
  CVemPt* array = copyPointArray(points);
  if (!array) return nullptr;
  VemRef<CVemRingImpl> ring(new CVemRingImpl(array, points.size(), 1));
  if (!ring) return nullptr;
  double area = 0;
  if (!signedArea(ring.get(), area)) return ring;
  if (wantClockwise ? area >= 0 : area <= 0) return ring;
  std::vector<CVemPt> reversed(points.rbegin(), points.rend());
  array = copyPointArray(reversed);
  if (!array) return nullptr;
  return VemRef<CVemRingImpl>(new CVemRingImpl(array, reversed.size(), 1));
}

// The holes of a RING: its HOLE children, then the HOLE elements that directly follow
// it. A polygon is written with each hole after its ring at the same level, so both
// forms must read back as holes of that ring.
std::vector<const Node*> holesOf(const Node* ring) {
  std::vector<const Node*> holes;
  for (const Node* node = ring->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    if (tagIs(child, "HOLE")) holes.push_back(child);
  }
  for (const Node* next = ring->getNextElementSibling(); next && tagIs(next, "HOLE");
       next = next->getNextElementSibling())
    holes.push_back(next);
  return holes;
}

// The points of a path or ring, or null; the caller releases the collection.
IVemPointCollection* pointsOf(IVemPath* path) { return path ? path->getPoints() : nullptr; }

}  // namespace

int CKxlMultiPointElement::read(const Node* element) {
  storeTagName(element);
  if (!tagIs(element, "MULTIPOINT")) return KXL_SUCCESS;
  std::vector<CVemPt> points;
  if (!readPointList(element, m_context, points)) return KXL_MULTIPOINT_INCORRECT;
  CVemPt* array = copyPointArray(points);
  if (!array) return KXL_MULTIPOINT_INCORRECT;
  m_geometry.reset(new CVemMultiPointImpl(array, points.size(), 1));
  return m_geometry ? KXL_SUCCESS : KXL_MULTIPOINT_INCORRECT;
}

void CKxlMultiPointElement::appendKxl(CVemUString& out, CFormatter*) {
  VemRef<IVemMultiPoint> multiPoint = VemRef<IVemMultiPoint>::query(m_geometry.get(), IID_IVemMultiPoint);
  if (!multiPoint) return;
  out.append(u"<MULTIPOINT>\r\n");
  VemRef<IVemPointCollection> points(multiPoint->getPoints());
  appendPointLines(out, points.get(), m_context.borrowFormatter());
  out.append(u"</MULTIPOINT>\r\n");
}

int CKxlPolylineElement::read(const Node* element) {
  storeTagName(element);
  if (!tagIs(element, "POLYLINE")) return KXL_SUCCESS;
  const std::vector<const Node*> paths = descendantsNamed(element, u"PATH");
  const size_t count = paths.size();
  if (count == 0) return KXL_POLYLINE_INCORRECT;
  VemRef<CVemPathCollectionImpl> collection(new CVemPathCollectionImpl(count));
  if (!collection || collection->getCount() != static_cast<int>(count)) return KXL_POLYLINE_INCORRECT;
  for (size_t i = 0; i < count; ++i) {
    std::vector<CVemPt> points;
    if (!readPathPoints(paths[i], m_context, points)) return KXL_POLYLINE_INCORRECT;
    CVemPt* array = copyPointArray(points);
    if (!array) return KXL_POLYLINE_INCORRECT;
    VemRef<CVemPathImpl> path(new CVemPathImpl(array, points.size(), 1));
    if (!path) return KXL_POLYLINE_INCORRECT;
    collection->set(static_cast<int>(i), path.get());
  }
  m_geometry.reset(new CVemPolylineImpl(collection.get()));
  return m_geometry ? KXL_SUCCESS : KXL_POLYLINE_INCORRECT;
}

void CKxlPolylineElement::appendKxl(CVemUString& out, CFormatter*) {
  VemRef<IVemPolyline> polyline = VemRef<IVemPolyline>::query(m_geometry.get(), IID_IVemPolyline);
  if (!polyline) return;
  out.append(u"<POLYLINE>\r\n");
  VemRef<IVemPathCollection> paths(polyline->getPaths());
  const int count = paths ? paths->getCount() : 0;
  for (int i = 0; i < count; ++i) {
    VemRef<IVemPath> path(paths->get(i));
    VemRef<IVemPointCollection> points(pointsOf(path.get()));
    out.append(u"<PATH>\r\n");
    appendPointLines(out, points.get(), m_context.borrowFormatter());
    out.append(u"</PATH>\r\n");
  }
  out.append(u"</POLYLINE>\r\n");
}

int CKxlPolygonElement::read(const Node* element) {
  storeTagName(element);
  if (!tagIs(element, "POLYGON")) return KXL_SUCCESS;
  const std::vector<const Node*> rings = descendantsNamed(element, u"RING");
  if (rings.empty() && descendantsNamed(element, u"HOLE").empty()) return KXL_POLYGON_INCORRECT;
  // Room for every ring and hole below the polygon; holes outside a RING are not read,
  // so the collection is cut to the rings really stored before the polygon takes it.
  std::vector<VemRef<CVemRingImpl>> stored;
  for (const Node* ringElement : rings) {
    std::vector<CVemPt> points;
    if (!readRingPoints(ringElement, m_context, points)) return KXL_POLYGON_INCORRECT;
    VemRef<CVemRingImpl> ring = makeOrientedRing(points, true);
    if (!ring) return KXL_POLYGON_INCORRECT;
    stored.push_back(ring);
    for (const Node* holeElement : holesOf(ringElement)) {
      std::vector<CVemPt> holePoints;
      if (!readRingPoints(holeElement, m_context, holePoints)) return KXL_POLYGON_INCORRECT;
      VemRef<CVemRingImpl> hole = makeOrientedRing(holePoints, false);
      if (!hole) return KXL_POLYGON_INCORRECT;
      hole->setExteriorRing(ring.get());
      stored.push_back(hole);
    }
  }
  VemRef<CVemRingCollectionImpl> collection(new CVemRingCollectionImpl(stored.size()));
  if (!collection || collection->getCount() != static_cast<int>(stored.size())) return KXL_POLYGON_INCORRECT;
  for (size_t i = 0; i < stored.size(); ++i) collection->set(static_cast<int>(i), stored[i].get());
  m_geometry.reset(new CVemPolygonImpl(collection.get()));
  return m_geometry ? KXL_SUCCESS : KXL_POLYGON_INCORRECT;
}

void CKxlPolygonElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  VemRef<IVemPolygon> polygon = VemRef<IVemPolygon>::query(m_geometry.get(), IID_IVemPolygon);
  if (!polygon) return;
  if (!formatter) formatter = m_context.borrowFormatter();
  out.append(u"<POLYGON>\r\n");
  VemRef<IVemRingCollection> rings(polygon->getRings());
  const int count = rings ? rings->getCount() : 0;
  for (int i = 0; i < count; ++i) {
    VemRef<IVemRing> ring(rings->get(i));
    if (!ring) continue;
    const bool hole = ring->isInterior() != 0;
    VemRef<IVemPointCollection> points(pointsOf(ring.get()));
    out.append(hole ? u"<HOLE>\r\n" : u"<RING>\r\n");
    appendPointLines(out, points.get(), formatter);
    out.append(hole ? u"</HOLE>\r\n" : u"</RING>\r\n");
  }
  out.append(u"</POLYGON>\r\n");
}

int createGeometryElement(const Node* element, const CKxlParseContext* context, IKxlGeometryElement*& out) {
  out = nullptr;
  if (tagIs(element, "POLYGON"))
    out = new CKxlPolygonElement(context);
  else if (tagIs(element, "POLYLINE"))
    out = new CKxlPolylineElement(context);
  else if (tagIs(element, "MULTIPOINT"))
    out = new CKxlMultiPointElement(context);
  else if (tagIs(element, "ENVELOPE"))
    out = new CKxlEnvelopeElement(context);
  else
    return KXL_SUCCESS;
  if (!out) return KXL_FAILURE;  // out of memory
  return out->read(element);
}
