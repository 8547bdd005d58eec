// Shape handles: creation on a grid, copies, emptying and reading points and parts.
#include "VexelGuard.h"
#include "VexelRecords.h"

using vexel::guarded;
using vexel::Kind;

long VexelShapeCreate(VexelCoordRef ref, VexelShape* shape) {
  if (!ref) return VEXEL_INVALID_COORDREF_OBJECT;
  if (!shape) return VEXEL_INVALID_POINTER;
  return guarded([&] {
    *shape = new _VexelShapeRecord;
    (*shape)->grid = ref->grid;
    return VEXEL_SUCCESS;
  });
}

long VexelShapeGetCoordRef(VexelShape shape, VexelCoordRef ref) {
  if (!shape) return VEXEL_INVALID_SHAPE_OBJECT;
  if (!ref) return VEXEL_INVALID_COORDREF_OBJECT;
  ref->grid = shape->grid;
  return VEXEL_SUCCESS;
}

long VexelShapeFree(VexelShape shape) {
  delete shape;
  return VEXEL_SUCCESS;
}

long VexelShapeMakeNil(VexelShape shape) {
  if (!shape) return VEXEL_INVALID_SHAPE_OBJECT;
  shape->makeNil();
  return VEXEL_SUCCESS;
}

long VexelShapeDuplicate(VexelShape source, VexelShape target) {
  if (!source || !target) return VEXEL_INVALID_SHAPE_OBJECT;
  if (source == target) return VEXEL_SUCCESS;
  return guarded([&] {
    *target = *source;
    return VEXEL_SUCCESS;
  });
}

long VexelShapeGetNumParts(VexelShape shape, long* numParts, long* numSubparts) {
  if (!shape) return VEXEL_INVALID_SHAPE_OBJECT;
  if (numParts) *numParts = shape->partCount();
  if (numSubparts) *numSubparts = shape->subpartCount();
  return VEXEL_SUCCESS;
}

long VexelShapeGetNumPoints(VexelShape shape, long part, long subpart, long* numPoints) {
  if (!shape) return VEXEL_INVALID_SHAPE_OBJECT;
  if (!numPoints) return VEXEL_INVALID_POINTER;
  if (part == 0 && subpart == 0) {
    *numPoints = shape->pointCount();
    return VEXEL_SUCCESS;
  }
  if (part < 1 || part > shape->partCount() || subpart < 0) return VEXEL_INVALID_PARTNUM;
  long firstSub = shape->partStarts[part - 1];
  long endSub = part < shape->partCount() ? shape->partStarts[part] : shape->subpartCount();
  if (subpart > endSub - firstSub) return VEXEL_INVALID_PARTNUM;
  if (subpart > 0) {
    firstSub += subpart - 1;
    endSub = firstSub + 1;
  }
  long firstPoint = shape->subpartStarts[firstSub];
  long endPoint = endSub < shape->subpartCount() ? shape->subpartStarts[endSub] : shape->pointCount();
  *numPoints = endPoint - firstPoint;
  return VEXEL_SUCCESS;
}

long VexelShapeGetAllPoints(VexelShape shape, long offsetLayout, long* partOffsets, long* subpartOffsets,
                            double* points, double* z, double* measures) {
  if (!shape) return VEXEL_INVALID_SHAPE_OBJECT;
  if (offsetLayout != VEXEL_OFFSETS_PARTS_AND_SUBPARTS) return VEXEL_INVALID_PARAM_VALUE;
  if (z || measures) return VEXEL_NOT_IMPLEMENTED_YET;
  if (shape->pointCount() > 0 && !points) return VEXEL_INVALID_POINTER;
  if (partOffsets)
    for (long p = 0; p < shape->partCount(); ++p) partOffsets[p] = shape->partStarts[p];
  if (subpartOffsets)
    for (long k = 0; k < shape->subpartCount(); ++k) subpartOffsets[k] = shape->subpartStarts[k];
  const vexel::Grid grid = shape->grid;
  const int64_t* cells = shape->xy.data();
  for (long i = 0, n = shape->pointCount(); i < n; ++i) grid.toWorld(cells + 2 * i, points + 2 * i);
  return VEXEL_SUCCESS;
}

long VexelShapeIsPoint(VexelShape shape) { return shape && shape->kind == Kind::Point; }
long VexelShapeIsLine(VexelShape shape) { return shape && shape->kind == Kind::Line; }
long VexelShapeIsPolygon(VexelShape shape) { return shape && shape->kind == Kind::Polygon; }
long VexelShapeIsMultipart(VexelShape shape) { return shape && shape->partCount() > 1; }
