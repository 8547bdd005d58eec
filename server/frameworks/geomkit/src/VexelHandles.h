// Internal: owners of shape-library handles, so every path out of an operation frees them.
#pragma once
#include <array>
#include <utility>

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
  // Creates the reference and sets its grid to cover `rect` (min x, min y, max x, max y).
  long setByEnvelope(const std::array<double, 4>& rect) {
    long code = ref ? VEXEL_SUCCESS : VexelCoordRefCreate(&ref);
    if (code == VEXEL_SUCCESS) code = VexelCoordRefSetXYByEnvelope(ref, rect.data());
    return code;
  }
};

struct VexelShapeHolder {
  VexelShape shape = nullptr;
  VexelShapeHolder() = default;
  VexelShapeHolder(const VexelShapeHolder&) = delete;
  VexelShapeHolder& operator=(const VexelShapeHolder&) = delete;
  VexelShapeHolder(VexelShapeHolder&& other) noexcept : shape(std::exchange(other.shape, nullptr)) {}
  VexelShapeHolder& operator=(VexelShapeHolder&& other) noexcept {
    std::swap(shape, other.shape);
    return *this;
  }
  ~VexelShapeHolder() {
    if (shape) VexelShapeFree(shape);
  }
  // A new empty shape on the grid.
  long create(const VexelRefHolder& grid) { return VexelShapeCreate(grid.ref, &shape); }
  // A new empty shape on the grid of `model`.
  long createLike(VexelShape model) {
    VexelRefHolder grid;
    long code = VexelCoordRefCreate(&grid.ref);
    if (code == VEXEL_SUCCESS) code = VexelShapeGetCoordRef(model, grid.ref);
    if (code == VEXEL_SUCCESS) code = VexelShapeCreate(grid.ref, &shape);
    return code;
  }
  void swap(VexelShapeHolder& other) { std::swap(shape, other.shape); }
  // Number of parts, 0 for the nil shape or a shape that cannot be read.
  long parts() const {
    long n = 0;
    return VexelShapeGetNumParts(shape, &n, nullptr) == VEXEL_SUCCESS ? n : 0;
  }
};

}  // namespace geomkit
