// A coordinate system of the engine: a 2D geographic or projected PROJ system with its parts.
#pragma once

#include "CartomathObject.h"
#include "Parts.h"
#include "ProjObject.h"
#include "ProjectionMethods.h"
#include "ThreadConverters.h"

#include <array>
#include <memory>
#include <string>

namespace cartomath {

struct CoordSys : cartomath_struct_t {
  static constexpr Kind kKind = Kind::CoordSys;

  // Builds the engine object of a PROJ system; null when the system is not (or has no) 2D
  // geographic or projected system. `ref` is the known code; with `identify` an unknown code is
  // looked for in the database. Call with the engine lock held.
  static std::unique_ptr<CoordSys> build(PJ_CONTEXT* ctx, const PJ* crs, CodeRef ref, bool identify);

  // Converts points between the projected system and its geographic system (identity for a
  // geographic system); see cartomath_proj_to_geog. Takes no lock once the calling thread has
  // converted through this system before (see ThreadConverters).
  int toGeographic(int n, double* points) const;
  int fromGeographic(int n, double* points) const;

  // The geographic system: itself, or the base of a projected system.
  const CoordSys& geographicSystem() const { return base ? *base : *this; }

  PjPtr crs;  // normalized: longitude or easting first
  bool geographic = false;
  std::string authority;  // of `code`
  std::string text;       // engine text form, "" when none fits the caller's buffer
  std::string name;
  std::unique_ptr<CoordSys> base;  // projected: its geographic system
  std::unique_ptr<Unit> unit;
  std::unique_ptr<PrimeMeridian> primem;   // geographic only
  std::unique_ptr<Projection> projection;  // projected only
  std::array<std::unique_ptr<Parameter>, CARTOMATH_PARAMETER_SLOTS> parameters;
  PoleModel poleModel = PoleModel::Unknown;
  MethodLatitudes latitudes;
  double centralMeridian = 0;  // angular unit of the geographic system

 private:
  CoordSys() : cartomath_struct_t(kKind) {}
  bool readGeographic(PJ_CONTEXT* ctx);
  bool readProjected(PJ_CONTEXT* ctx, const PJ* horizontal);
  bool readUnit(PJ_CONTEXT* ctx);
  bool readProjection(PJ_CONTEXT* ctx);
  int identityCount(int n, double* points) const;

  // pcs -> geographic system; made per converting thread.
  std::unique_ptr<ThreadConverters> converters_;
};

}  // namespace cartomath
