// The table of transformations that lead on to WGS84, and the choice of the onward step of a
// datum transformation.
#pragma once
#include <cstdint>
#include "coordsys/coordsys_export.h"

typedef struct cartomath_struct_t cartomath_struct_t;

struct DatumTransformRow {
  int32_t transformation;
  int32_t source;
  int32_t destination;
};

// Ordered by transformation code; lookups take the first match. The table and the functions below
// are exported for the library's tests.
COORDSYS_EXPORT extern const DatumTransformRow kDatumTransformRows[];
COORDSYS_EXPORT extern const int kDatumTransformRowCount;

enum class OnwardStep {
  NotNeeded,  // the target is WGS84, or WGS84-like without a row to WGS84
  Found,      // *made holds the new onward transformation (owned by the caller)
  Missing     // no row leads on from the target, or none the engine can make here
};

namespace coordsys {

// The geographic systems that count as equal to WGS84 and need no further shift.
COORDSYS_EXPORT bool isWgs84LikeGeogcs(int code);

// The onward transformation from `target` towards WGS84: the first row from `target` to 4326;
// else none for a WGS84-like target; else the first row from `target` to 4326 or a WGS84-like
// system. A row whose transformation the engine cannot make here (its grid files are absent)
// is passed over for the next matching one.
COORDSYS_EXPORT OnwardStep chooseOnwardTransformation(int target, const DatumTransformRow* rows, int count,
                                                      cartomath_struct_t** made);

}  // namespace coordsys
