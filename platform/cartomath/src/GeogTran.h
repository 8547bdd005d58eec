// A geographic transformation of the engine: a PROJ operation between two 2D geographic systems.
#pragma once

#include "CartomathObject.h"
#include "CoordSys.h"
#include "ProjObject.h"
#include "ThreadConverters.h"

#include <memory>
#include <string>

namespace cartomath {

struct GeogTran : cartomath_struct_t {
  static constexpr Kind kKind = Kind::GeogTran;

  // Builds the engine object of a PROJ operation; null unless it is a transformation between two
  // 2D geographic systems that PROJ can run here. `ref` is its known code, if any. Call with the
  // engine lock held.
  static std::unique_ptr<GeogTran> build(PJ_CONTEXT* ctx, const PJ* operation, CodeRef ref);

  // True when both run the same steps between equivalent systems. Call with the engine lock held.
  static bool sameOperation(PJ_CONTEXT* ctx, const PJ* a, const PJ* b);

  // Transforms points from the first system to the second (forward) or back; see
  // cartomath_geog1_to_geog2.
  int transform(bool forward, int n, double* points, double* heights) const;

  PjPtr op;               // as defined: axis order of its systems
  std::string authority;  // of `code`
  std::string text;       // engine text form, "" when none fits the caller's buffer
  std::string name;
  std::unique_ptr<CoordSys> source;
  std::unique_ptr<CoordSys> target;

 private:
  GeogTran() : cartomath_struct_t(kKind) {}
  std::unique_ptr<ThreadConverters> converters_;  // the operation in longitude, latitude order
};

}  // namespace cartomath
