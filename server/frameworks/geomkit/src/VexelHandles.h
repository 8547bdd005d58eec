// Internal: owners of shape-library handles, so every path out of an operation frees them.
#pragma once
#include "vexel/Vexel.h"

namespace geomkit {

struct VexelRefHolder {
  VexelCoordRef ref = nullptr;
  VexelRefHolder() = default;
  VexelRefHolder(const VexelRefHolder&) = delete;
  VexelRefHolder& operator=(const VexelRefHolder&) = delete;
  ~VexelRefHolder() {
    if (ref) VexelCoordRefFree(ref);
  }
};

struct VexelShapeHolder {
  VexelShape shape = nullptr;
  VexelShapeHolder() = default;
  VexelShapeHolder(const VexelShapeHolder&) = delete;
  VexelShapeHolder& operator=(const VexelShapeHolder&) = delete;
  ~VexelShapeHolder() {
    if (shape) VexelShapeFree(shape);
  }
  // A new empty shape on the grid of `model`.
  long createLike(VexelShape model) {
    VexelRefHolder grid;
    long code = VexelCoordRefCreate(&grid.ref);
    if (code == VEXEL_SUCCESS) code = VexelShapeGetCoordRef(model, grid.ref);
    if (code == VEXEL_SUCCESS) code = VexelShapeCreate(grid.ref, &shape);
    return code;
  }
};

}  // namespace geomkit
