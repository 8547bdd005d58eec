// buildPolygonFromParts: a polygon rebuilt ring by ring in the shape library, so that
// rings which overlap or stick out of their shells end up as one valid polygon.
#include "VemRingShape.h"
#include "VemShapeErrors.h"
#include "VexelHandles.h"
#include "corekit/VemRef.h"
#include "geomkit/VemShapeBridge.h"

namespace {

constexpr const char* kWhere = "buildPolygonFromParts()";

}  // namespace

IVemGeometry* buildPolygonFromParts(IVemPolygon* p) {
  if (!p) return nullptr;
  VemRef<IVemEnvelope> extent(p->getEnvelope());
  if (!extent) return nullptr;
  geomkit::VexelRefHolder grid;
  geomkit::VexelShapeHolder accumulator;
  double step = 0.0;
  if (grid.setByEnvelope(envelopeUnion(extent.get(), extent.get())) != VEXEL_SUCCESS ||
      accumulator.create(grid) != VEXEL_SUCCESS || geomkit::gridStep(accumulator.shape, step) != VEXEL_SUCCESS)
    return nullptr;

  bool failed = false, started = false;
  for (int i = 0; i < p->getPartCount(); ++i) {
    // Every ring is tried, so that each one that fails is named.
    VemRef<IVemRing> ring(p->getRing(i));
    geomkit::VexelShapeHolder shape;
    long code = shape.create(grid);
    if (code == VEXEL_SUCCESS) code = geomkit::ringToShape(ring.get(), step, shape.shape);
    if (code != VEXEL_SUCCESS) {
      geomkit::reportShapeError(code, "ConvertRingToShape()", kWhere);
      failed = true;
      continue;
    }
    if (!started) {
      accumulator.swap(shape);
      started = true;
      continue;
    }
    geomkit::VexelShapeHolder result;
    code = result.create(grid);
    bool hole = ring && ring->isInterior();
    if (code == VEXEL_SUCCESS)
      code = hole ? VexelShapeDifference(accumulator.shape, shape.shape, result.shape)
                  : VexelShapeUnion(shape.shape, accumulator.shape, result.shape);
    if (code != VEXEL_SUCCESS) {
      // A failed overlay would leave the accumulator without the rings so far: the
      // polygon cannot be rebuilt.
      geomkit::reportShapeError(code, hole ? "VexelShapeDifference()" : "VexelShapeUnion()", kWhere);
      failed = true;
      continue;
    }
    accumulator.swap(result);
  }
  if (failed || accumulator.parts() == 0) return nullptr;
  return ConvertFromVexelShape(accumulator.shape);
}
