// Helpers over PROJ objects: ownership, authority codes, database look-up and identification.
#pragma once

#include <proj.h>

#include <memory>
#include <string>
#include <vector>

namespace cartomath {

struct PjDeleter {
  void operator()(PJ* object) const { proj_destroy(object); }
};
using PjPtr = std::unique_ptr<PJ, PjDeleter>;

// An object's code in the engine: a numeric code of one of the code authorities, or none (code 0).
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

// The authorities whose codes the engine reads and gives, in look-up order: EPSG, then each other
// authority of the context's database, in the database's order, that numbers geographic
// transformations too. Call with the engine lock held.
std::vector<std::string> codeAuthorities(PJ_CONTEXT* ctx);

// The first numeric code of a code authority that the object itself carries, or none.
CodeRef ownCode(PJ_CONTEXT* ctx, const PJ* object);

// The object of this code and category from the first code authority that has one; null when none.
PjPtr fromDatabase(PJ_CONTEXT* ctx, int code, PJ_CATEGORY category, CodeRef* found);

// The code of a coordinate system: its own, else that of the database system that matches it fully
// (the code authorities asked in their order), else none.
CodeRef identifyCrs(PJ_CONTEXT* ctx, const PJ* crs);

// The horizontal 2D system of a bound, compound or 3D system (the system itself otherwise).
PjPtr horizontalCrs(PJ_CONTEXT* ctx, const PJ* crs);

}  // namespace cartomath
