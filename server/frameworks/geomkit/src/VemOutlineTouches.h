// Internal: closed outlines that touch at points made into the rings of valid polygons,
// where no ring passes a point twice and no hole cuts its polygon in two.
#pragma once
#include <vector>

#include "geomkit/CVemPt.h"

namespace geomkit {

using ClipRing = std::vector<CVemPt>;  // closed: the last point repeats the first

// The outlines, each with the area it bounds on its right, relinked at every point where
// they touch (a vertex of one lying on another counts) so that each bounds one piece
// of the area, then split where one passes a point twice: each resulting ring is a shell
// (clockwise) or a hole (counter-clockwise).
std::vector<ClipRing> separateTouchingOutlines(std::vector<ClipRing> outlines);

// The outline split where it passes a point twice, without looking for touches elsewhere.
void splitAtRepeatedPoints(ClipRing outline, std::vector<ClipRing>& out);

}  // namespace geomkit
