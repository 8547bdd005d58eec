// CVemShape and the shape functions: geometries on the shape library's grids, clipped by shapes.
#include "coordsys/CVemShape.h"

#include "corekit/VemInterfaceIds.h"
#include "corekit/VemRef.h"
#include "geomkit/IVemGeometry.h"
#include "geomkit/VemShapeBridge.h"
#include "vexel/Vexel.h"

namespace {

// The heap cell a handle points to.
struct ShapeCell {
  VexelShape shape;
};

VexelShape shapeOf(void* handle) { return handle ? static_cast<ShapeCell*>(handle)->shape : nullptr; }

// A cell holding a new empty shape on `ref`; null on failure.
ShapeCell* newCell(VexelCoordRef ref) {
  ShapeCell* cell = static_cast<ShapeCell*>(vemMalloc(sizeof(ShapeCell)));
  if (!cell) return nullptr;
  cell->shape = nullptr;
  if (VexelShapeCreate(ref, &cell->shape) != VEXEL_SUCCESS) {
    vemDelete(cell);
    return nullptr;
  }
  return cell;
}

// Converts the geometry into the cell's shape; frees the cell and gives null on failure.
void* fill(ShapeCell* cell, IVemGeometry* geometry) {
  if (!cell) return nullptr;
  VemRef<IVemFeatureGeometry> feature(
      static_cast<IVemFeatureGeometry*>(geometry->queryInterface(IID_IVemFeatureGeometry)));
  if (!feature || ConvertToVexelShape(feature.get(), cell->shape) != VEXEL_SUCCESS) {
    ShapeFree(cell);
    return nullptr;
  }
  return cell;
}

// Owns a grid until the end of the scope.
struct CoordRefHolder {
  VexelCoordRef ref = nullptr;
  ~CoordRefHolder() {
    if (ref) VexelCoordRefFree(ref);
  }
};

}  // namespace

CVemShape::~CVemShape() { ShapeFree(m_handle); }

void* ShapeCreate(IVemGeometry* geometry, cartomath_struct_t* system) {
  if (!geometry) return nullptr;
  VemRef<IVemEnvelope> envelope(geometry->getEnvelope());
  if (!envelope || !(envelope->getWidth() > 0) || !(envelope->getHeight() > 0)) return nullptr;
  const double rect[4] = {envelope->getX(), envelope->getY(), envelope->getX() + envelope->getWidth(),
                          envelope->getY() + envelope->getHeight()};
  CoordRefHolder grid;
  if (VexelCoordRefCreate(&grid.ref) != VEXEL_SUCCESS || VexelCoordRefSetCoordSys(grid.ref, system) != VEXEL_SUCCESS ||
      VexelCoordRefSetXYByEnvelope(grid.ref, rect) != VEXEL_SUCCESS)
    return nullptr;
  return fill(newCell(grid.ref), geometry);
}

void* ShapeCreate(IVemGeometry* geometry, void* like) {
  if (!geometry) return nullptr;
  return fill(static_cast<ShapeCell*>(ShapeClone(like)), geometry);
}

void* ShapeClone(void* shape) {
  VexelShape source = shapeOf(shape);
  if (!source) return nullptr;
  CoordRefHolder grid;
  if (VexelCoordRefCreate(&grid.ref) != VEXEL_SUCCESS || VexelShapeGetCoordRef(source, grid.ref) != VEXEL_SUCCESS)
    return nullptr;
  return newCell(grid.ref);
}

void ShapeFree(void* handle) {
  if (!handle) return;
  ShapeCell* cell = static_cast<ShapeCell*>(handle);
  if (cell->shape) VexelShapeFree(cell->shape);
  vemDelete(cell);
}

IVemGeometry* ShapeClip(IVemGeometry* geometry, void* shape) {
  VexelShape clipper = shapeOf(shape);
  if (!geometry || !clipper) return nullptr;
  void* temporary = ShapeCreate(geometry, shape);
  if (!temporary) return nullptr;
  long count = 0;
  VexelShape* results = nullptr;
  const long code = VexelShapeIntersect(shapeOf(temporary), clipper, &count, &results);
  ShapeFree(temporary);
  if (code != VEXEL_SUCCESS) {
    // The horizon cannot say which part is valid: the geometry goes on unclipped.
    geometry->addRef();
    return geometry;
  }
  IVemGeometry* section = count > 0 ? ConvertFromVexelShape(results[0]) : nullptr;
  VexelShapeFreeArray(count, results);
  return section;
}

IVemGeometry* ShapeClip(void* a, void* b) {
  VexelShape first = shapeOf(a), second = shapeOf(b);
  if (!first || !second) return nullptr;
  long count = 0;
  VexelShape* results = nullptr;
  if (VexelShapeIntersect(first, second, &count, &results) != VEXEL_SUCCESS) return nullptr;
  IVemGeometry* section = count > 0 ? ConvertFromVexelShape(results[0]) : nullptr;
  VexelShapeFreeArray(count, results);
  return section;
}
