// Overlays through the shape library: intersection with a polygon, clipping to an
// envelope, union and difference of polygons. Each works on a grid covering its
// operands; every handle is freed on every path.
#include "VemShapeOverlay.h"

#include "VemShapeErrors.h"
#include "VexelHandles.h"
#include "corekit/VemRef.h"
#include "geomkit/VemShapeBridge.h"

namespace geomkit {

namespace {

void report(long code, const char* call, const char* where) {
  if (where) reportShapeError(code, call, where);
}

// Both polygons on a grid covering them, `second` converted first; the library's
// `combine` of (first's shape, second's shape) when `firstOperandFirst`, else of
// (second's, first's). Null when a step fails or nothing is left.
IVemGeometry* combinePolygons(IVemPolygon* first, IVemPolygon* second, bool firstOperandFirst,
                              long (*combine)(VexelShape, VexelShape, VexelShape)) {
  if (!first || !second) return nullptr;
  VemRef<IVemEnvelope> a(first->getEnvelope()), b(second->getEnvelope());
  VexelRefHolder grid;
  VexelShapeHolder sa, sb, result;
  long code = grid.setByEnvelope(envelopeUnion(a.get(), b.get()));
  if (code == VEXEL_SUCCESS) code = sa.create(grid);
  if (code == VEXEL_SUCCESS) code = sb.create(grid);
  if (code == VEXEL_SUCCESS) code = result.create(grid);
  if (code == VEXEL_SUCCESS) code = second->ConvertToVexelShape(&sb.shape);
  if (code == VEXEL_SUCCESS) code = first->ConvertToVexelShape(&sa.shape);
  if (code == VEXEL_SUCCESS)
    code = firstOperandFirst ? combine(sa.shape, sb.shape, result.shape) : combine(sb.shape, sa.shape, result.shape);
  if (code != VEXEL_SUCCESS || result.parts() == 0) return nullptr;
  return ConvertFromVexelShape(result.shape);
}

}  // namespace

IVemGeometry* intersectByShapes(IVemFeatureGeometry& geometry, IVemPolygon* polygon, const char* where) {
  if (!polygon) return nullptr;
  VemRef<IVemEnvelope> own(geometry.getEnvelope()), other(polygon->getEnvelope());
  VexelRefHolder grid;
  VexelShapeHolder a, b;
  if (grid.setByEnvelope(envelopeUnion(other.get(), own.get())) != VEXEL_SUCCESS || a.create(grid) != VEXEL_SUCCESS ||
      b.create(grid) != VEXEL_SUCCESS)
    return nullptr;
  long code = ConvertToVexelShape(&geometry, a.shape);
  if (code == VEXEL_SUCCESS) code = polygon->ConvertToVexelShape(&b.shape);
  if (code != VEXEL_SUCCESS) {
    report(code, "ConvertToVexelShape()", where);
    return nullptr;
  }
  long count = 0;
  VexelShape* results = nullptr;
  code = VexelShapeIntersect(a.shape, b.shape, &count, &results);
  if (code != VEXEL_SUCCESS) {
    report(code, "VexelShapeIntersect()", where);
    return nullptr;
  }
  IVemGeometry* section = count > 0 ? ConvertFromVexelShape(results[0]) : nullptr;
  VexelShapeFreeArray(count, results);
  return section;
}

IVemGeometry* clipByShapes(IVemFeatureGeometry& geometry, IVemEnvelope* envelope, const char* where) {
  if (!envelope) return nullptr;
  const double box[4] = {envelope->getX(), envelope->getY(), envelope->getX() + envelope->getWidth(),
                         envelope->getY() + envelope->getHeight()};
  VemRef<IVemEnvelope> own(geometry.getEnvelope());
  VexelRefHolder grid;
  VexelShapeHolder shape, clipped;
  if (grid.setByEnvelope(envelopeUnion(envelope, own.get())) != VEXEL_SUCCESS || shape.create(grid) != VEXEL_SUCCESS ||
      clipped.create(grid) != VEXEL_SUCCESS)
    return nullptr;
  long code = ConvertToVexelShape(&geometry, shape.shape);
  if (code != VEXEL_SUCCESS) {
    report(code, "ConvertToVexelShape()", where);
    return nullptr;
  }
  code = VexelShapeClip(shape.shape, box, clipped.shape);
  if (code != VEXEL_SUCCESS) {
    report(code, "VexelShapeClip()", where);
    return nullptr;
  }
  return clipped.parts() > 0 ? ConvertFromVexelShape(clipped.shape) : nullptr;
}

}  // namespace geomkit

IVemGeometry* PolygonUnion(IVemPolygon* a, IVemPolygon* b) {
  // The library is handed b's shape first: union (b, a).
  return geomkit::combinePolygons(a, b, false, VexelShapeUnion);
}

IVemGeometry* PolygonDifference(IVemPolygon* a, IVemPolygon* b) {
  return geomkit::combinePolygons(a, b, true, VexelShapeDifference);
}
