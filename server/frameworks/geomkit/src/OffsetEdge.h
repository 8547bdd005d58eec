// Internal: the offset edges of the native buffers. An outline is first a circular list of
// straight edges (the sides moved d to their left) and clockwise arcs of radius d (around
// the vertices where the outline turns right or back); the outline builders then cut the
// list where edges cross and emit what is left into a UEdgeList.
#pragma once
#include <vector>

#include "UEdgeList.h"
#include "geomkit/CVemPt.h"
#include "geomkit/Vector2D.h"

namespace geomkit {

// The buffer distance d, the arc tolerance t and the angle step of the arc approximation.
struct ArcStep {
  ArcStep(double distance, double tolerance);
  double d;
  double t;
  double step;
};

struct OffsetEdge {
  OutlineBox box;
  CVemPt start;
  CVemPt end;
  CVemPt centre;  // arcs only
  int next = -1;  // edges are linked by their index in the edge list
  int prev = -1;
  bool arc = false;

  // A line's box holds its ends; an arc's is the square of side 2d around its centre.
  void updateBounds(double d);
  // A box holding every crossing the edge can answer, for finding the edges that may
  // cross it: a line's box; for an arc the box of the arc itself (not of its circle),
  // grown when `lineReach` by how far beyond the arc's ends a crossing with a line may
  // count (see intersect). An arc's crossings with an arc, or as the edge being walked,
  // lie on the arc itself.
  OutlineBox searchBox(double d, bool lineReach) const;
  // The direction of travel at a point of the edge: end - start for a line, the radius
  // vector turned clockwise for an arc.
  Vector2D direction(const CVemPt& at) const;
  // Appends the edge to the ring: a line its end, an arc its intermediate points and end.
  void emit(UEdgeList& ring, const ArcStep& arcs) const { emitPart(ring, arcs, start, end); }
  // The same for the part of the edge from `from` to `to`.
  void emitPart(UEdgeList& ring, const ArcStep& arcs, const CVemPt& from, const CVemPt& to) const;
};

// The crossing of edge e with edge other (arcs of radius d): 1 and the point, else 0.
// A line answers 0 at once when the two boxes do not overlap.
int intersect(const OffsetEdge& e, const OffsetEdge& other, double d, CVemPt& out);

// The offset edges of the closed sequence of n points (the last joined to the first), in
// order: for each point the line from its predecessor, then the arc around it when the
// sequence turns right or back there. Returns the index of the start edge: the first of
// the edges whose box has the smallest min x.
int buildOffsetEdges(const CVemPt* points, int n, double d, std::vector<OffsetEdge>& edges);

}  // namespace geomkit
