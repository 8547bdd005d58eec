// The engine's object handle: the base every coordinate system, transformation and part derives from.
#pragma once

#include "cartomath/cartomath.h"

// The C header names the handle type; here it is the polymorphic base of the engine's objects.
struct cartomath_struct_t {
  enum class Kind { CoordSys, GeogTran, Unit, PrimeMeridian, Projection, Parameter };

  explicit cartomath_struct_t(Kind k) : kind(k) {}
  virtual ~cartomath_struct_t() = default;
  cartomath_struct_t(const cartomath_struct_t&) = delete;
  cartomath_struct_t& operator=(const cartomath_struct_t&) = delete;

  const Kind kind;
  int code = 0;         // factory code, 0 for none
  bool isPart = false;  // belongs to another object: the caller never deletes it
};

namespace cartomath {

// Downcast to a kind, or null when the handle is null or of another kind.
template <class T>
const T* as(const cartomath_struct_t* object) {
  return object && object->kind == T::kKind ? static_cast<const T*>(object) : nullptr;
}

}  // namespace cartomath
