// Validity of polygon shapes, judged as GEOS judges it: an exact test on the grid
// settles the common case (and shows the rings never meet), GEOS the rest.
#pragma once
#include <vector>

#include "VexelRecords.h"

namespace vexel {

// True when an exact test on the grid proves the polygon shape valid with rings that
// never meet: no two segments share a point, apart from neighbours on a ring at their
// common point. False says nothing: GEOS must judge (touching rings may be valid).
// `nestedByContainment` says the parts were formed by nesting the rings by containment
// (each ring given to the smallest ring holding it, holes at odd depths), so that rings
// which never meet are known to nest right. `chains` receives the rings cut into chains.
bool provedValidWithRingsApart(const _VexelShapeRecord& shape, bool nestedByContainment, RingChains& chains);

// For rings not yet sorted into parts (each subpart a closed ring, cut into chains in
// `rings.chains`, `absArea2` twice the area of each): true when the exact test proves that
// no two rings meet; `containerOf` then gives each ring the smallest ring holding it, -1 for
// none. False says nothing.
bool nestRingsProvedApart(const _VexelShapeRecord& rings, const std::vector<__int128>& absArea2,
                          std::vector<long>& containerOf);

// GEOS's verdict on the polygon shape: VEXEL_SUCCESS when it is valid;
// VEXEL_SELF_INTERSECTING when one of its parts is invalid on its own,
// VEXEL_OUTER_SHELLS_OVERLAP when every part is valid but the parts overlap; VEXEL_FAILURE
// when GEOS cannot tell.
long geosValidity(const _VexelShapeRecord& shape);

}  // namespace vexel
