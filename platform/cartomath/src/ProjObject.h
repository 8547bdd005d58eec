// Helpers over PROJ objects: ownership, authority codes, database look-up and identification.
#pragma once

#include <proj.h>

#include <memory>
#include <string>

namespace cartomath {

struct PjDeleter {
  void operator()(PJ* object) const { proj_destroy(object); }
};
using PjPtr = std::unique_ptr<PJ, PjDeleter>;

// An object's code in the engine: an EPSG or ESRI code, or none (code 0).
struct CodeRef {
  std::string authority;
  int code = 0;
  // "AUTHORITY:code", the reference PROJ reads for a coordinate system.
  std::string crsReference() const { return authority + ":" + std::to_string(code); }
  // The URN PROJ reads for a coordinate operation.
  std::string operationReference() const {
    return "urn:ogc:def:coordinateOperation:" + authority + "::" + std::to_string(code);
  }
};

// The EPSG or ESRI code the object itself carries, or none.
CodeRef ownCode(const PJ* object);

// The object of this code and category: EPSG's when EPSG has one, else ESRI's; null when neither.
PjPtr fromDatabase(PJ_CONTEXT* ctx, int code, PJ_CATEGORY category, CodeRef* found);

// The code of a coordinate system: its own, else that of the database system (EPSG, then ESRI)
// that matches it fully, else none.
CodeRef identifyCrs(PJ_CONTEXT* ctx, const PJ* crs);

// The horizontal 2D system of a bound, compound or 3D system (the system itself otherwise).
PjPtr horizontalCrs(PJ_CONTEXT* ctx, const PJ* crs);

} // namespace cartomath
