// Internal: all rings of a polygon clipped to a rectangle together, so that holes that
// reach the border become part of the outline and pieces split where they should.
#pragma once
#include <vector>

#include "VemOutlineTouches.h"
#include "geomkit/CVemPt.h"

namespace geomkit {

struct ClipRectangle {
  double minX, minY, maxX, maxY;
};

// The rings of the part of the polygon inside the rectangle. The polygon's rings follow
// geomkit's rule (shells clockwise, holes counter-clockwise, so that the polygon lies right
// of every ring) and so do the rings returned: each shell is walked with its holes and the
// rectangle's border, a hole reaching the border becomes a notch in its shell, and a hole
// crossing the rectangle splits it. Rings wholly inside stay as they are. Empty when
// nothing of positive area is left.
std::vector<ClipRing> clipPolygonRings(const std::vector<ClipRing>& rings, const ClipRectangle& rectangle);

}  // namespace geomkit
