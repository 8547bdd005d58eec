// Internal: the two outline builders of the native buffers. Each turns one closed point
// sequence into one simple clockwise outline at distance d on the left of the direction of
// travel, with arcs of radius d (to tolerance t) round the corners where it turns right.
#pragma once
#include <memory>

#include "OffsetEdge.h"
#include "UEdgeList.h"
#include "geomkit/PointCollection.h"

namespace geomkit {

// The outline of a ring (the last point may repeat the first): repeated points are dropped
// first; null when fewer than 3 points are left. The offset edges are cut where they cross
// and the loops between the cuts dropped, walking on from the leftmost edge.
std::unique_ptr<UEdgeList> buffer(const PointCollection& points, const ArcStep& arcs, VertexPool& pool);

// The outline of a path given as its closed out-and-back sequence (p0 ... pn-1 ... p1):
// half circles round both ends. The walk follows the outer boundary from the leftmost edge,
// leaving an edge at the first crossing onto an edge that goes on forwards from there
// (every edge has the buffer on its right, so the boundary never runs back along one), and
// ends on the start edge or where the outline began. Null for fewer than 2 points, or when
// the walk does not come back to where it started (it then takes more steps than any
// outline of these edges can need).
std::unique_ptr<UEdgeList> pathBuffer(const PointCollection& points, const ArcStep& arcs, VertexPool& pool);

}  // namespace geomkit
