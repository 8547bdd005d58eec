// The names of the shape library's result codes and the level-64 failure line.
#include "VemShapeErrors.h"

#include "corekit/VemFrameworks.h"
#include "geomkit/VemShapeBridge.h"

namespace {

// Message level of the shape-library failures (INFO3): they explain a null result to
// whoever traces a request, they are not errors of the request itself.
constexpr int kShapeMessageLevel = VEM_MSG_INFO3;

// Names of the codes -2000 to -2050, in order.
const char* const kNames[] = {
    "FAILURE",
    "INVALID_SHAPE_OBJECT",
    "INVALID_POINTER",
    "INVALID_PARAM_VALUE",
    "INVALID_SHAPE",
    "INVALID_PARTNUM",
    "INVALID_ENTITY_TYPE",
    "INCOMPATIBLE_SHAPES",
    "SHAPE_INTEGRITY_ERROR",
    "INVALID_SEARCH_METHOD",
    "INVALID_END_POINT",
    "INVALID_RADIUS",
    "TOO_MANY_POINTS",
    "ALL_SLIVERS",
    "POINT_NO_EXIST",
    "BUFFER_OUT_OF_BOUNDS",
    "INVALID_SYSTEM_UNITS",
    "PATH_NOT_FOUND",
    "OUT_OF_MEMORY",
    "INVALID_PART_OFFSET",
    "INCOMPATIBLE_COORDREFS",
    "COORD_OUT_OF_BOUNDS",
    "INVALID_ENVELOPE",
    "INVALID_COORDREF_OBJECT",
    "INVALID_COORDSYS_ID",
    "INVALID_COORDSYS_DESC",
    "PROJECTION_ERROR",
    "POLY_SHELLS_OVERLAP",
    "TOO_FEW_POINTS",
    "INVALID_PART_SEPARATOR",
    "INVALID_POLYGON_CLOSURE",
    "INVALID_OUTER_SHELL",
    "ZERO_AREA_POLYGON",
    "POLYGON_HAS_VERTICAL_LINE",
    "OUTER_SHELLS_OVERLAP",
    "SELF_INTERSECTING",
    "READ_ONLY_SHAPE",
    "INVALID_NUM_MEASURES",
    "INVALID_NUM_PARTS",
    "BINARY_TOO_SMALL",
    "INVALID_BYTE_ORDER",
    "INVALID_GEOMETRY_TYPE",
    "SHAPE_TEXT_TOO_LONG",
    "AMBIGUOUS_NIL_SHAPE",
    "TYPE_MISMATCH",
    "SQL_PARENTHESIS_MISMATCH",
    "SHAPE_TEXT_ERROR",
    "TOO_MANY_PARTS",
    "NIL_SHAPE_NOT_ALLOWED",
    "SCL_SYNTAX_ERROR",
    "INVALID_PRECISION",
};
constexpr long kFirstNamed = -2000;
constexpr long kNamedCount = static_cast<long>(sizeof kNames / sizeof kNames[0]);
static_assert(kNamedCount == 51, "one name for each code from -2000 to -2050");

}  // namespace

const char* getVexelErrorString(long code) {
  if (code == 0) return "SUCCESS";
  if (code == -2999) return "NOT_IMPLEMENTED_YET";
  long index = kFirstNamed - code;
  if (index >= 0 && index < kNamedCount) return kNames[index];
  return "UNKNOWN";
}

namespace geomkit {

void reportShapeError(long code, const char* call, const char* where) {
  if (call)
    printFmt(kShapeMessageLevel, "Error %s from %s in %s", getVexelErrorString(code), call, where);
  else
    printFmt(kShapeMessageLevel, "Error %s in %s", getVexelErrorString(code), where);
}

}  // namespace geomkit
