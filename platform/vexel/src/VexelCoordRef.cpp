// Coordinate references: creating, freeing, setting and reading the integer grid.
#include "VexelGuard.h"
#include "VexelRecords.h"

using vexel::guarded;

long VexelCoordRefCreate(VexelCoordRef* ref) {
  if (!ref) return VEXEL_INVALID_POINTER;
  return guarded([&] {
    *ref = new _VexelCoordRefRecord;
    return VEXEL_SUCCESS;
  });
}

long VexelCoordRefFree(VexelCoordRef ref) {
  delete ref;
  return VEXEL_SUCCESS;
}

long VexelCoordRefSetXYByEnvelope(VexelCoordRef ref, const double* rect) {
  if (!ref) return VEXEL_INVALID_COORDREF_OBJECT;
  if (!rect) return VEXEL_INVALID_POINTER;
  vexel::Grid grid = ref->grid;
  if (!vexel::gridForRect(rect, grid)) return VEXEL_INVALID_ENVELOPE;
  ref->grid = grid;
  return VEXEL_SUCCESS;
}

long VexelCoordRefGetXY(VexelCoordRef ref, double* falseX, double* falseY, double* units) {
  if (!ref) return VEXEL_INVALID_COORDREF_OBJECT;
  if (falseX) *falseX = ref->grid.falseX;
  if (falseY) *falseY = ref->grid.falseY;
  if (units) *units = ref->grid.units;
  return VEXEL_SUCCESS;
}

long VexelCoordRefSetCoordSys(VexelCoordRef ref, void* coordSys) {
  if (!ref) return VEXEL_INVALID_COORDREF_OBJECT;
  ref->grid.coordSys = coordSys;
  return VEXEL_SUCCESS;
}
