// The outline list of the native buffers and the union of its outlines.
#include "OutlineList.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geomkit/CVemClipRegion.h"
#include "geomkit/VemPlaneGeometry.h"

namespace geomkit {

namespace {

// Points this close in both coordinates are the same point of the union.
bool samePoint(const CVemPt& a, const CVemPt& b) {
  return std::fabs(a.x - b.x) <= 1e-10 && std::fabs(a.y - b.y) <= 1e-10;
}

// The box of the segment a-b, grown by a rounding margin: a crossing computed on it may
// stray from it by a few units in the last place.
OutlineBox segmentBox(const CVemPt& a, const CVemPt& b) {
  OutlineBox box;
  box.add(a);
  box.add(b);
  double margin = 1e-9 * (1.0 + std::fmax(std::fmax(std::fabs(box.minX), std::fabs(box.maxX)),
                                          std::fmax(std::fabs(box.minY), std::fabs(box.maxY))));
  box.minX -= margin;
  box.minY -= margin;
  box.maxX += margin;
  box.maxY += margin;
  return box;
}

// A vertex at p linked after `after` in creation order, its segment box covering both.
OutlineVertex* linkAfter(VertexPool& pool, OutlineVertex* after, const CVemPt& p) {
  OutlineVertex* v = pool.make(p);
  v->segmentBox.add(after->point);
  v->segmentBox.add(p);
  v->next = after->next;
  after->next = v;
  return v;
}

// The crossing the trace takes next: on segment r-q of outline `outline`.
struct TraceCrossing {
  UEdgeList* outline = nullptr;
  OutlineVertex* r = nullptr;
  OutlineVertex* q = nullptr;
  CVemPt point;
  double along = 0.0;
};

}  // namespace

void OutlineList::insert(std::unique_ptr<UEdgeList> outline) {
  if (!outline || !outline->last) return;
  m_outlines.push_back(std::move(outline));
  m_linked = false;
}

void OutlineList::link() {
  if (m_linked) return;
  // The order of inserting each before the first whose min x is not smaller, without
  // walking the list for each: by min x, and among equal ones the later inserted first.
  std::vector<UEdgeList*> order;
  for (const std::unique_ptr<UEdgeList>& o : m_outlines) order.push_back(o.get());
  std::reverse(order.begin(), order.end());
  std::stable_sort(order.begin(), order.end(),
                   [](const UEdgeList* a, const UEdgeList* b) { return a->box.minX < b->box.minX; });
  head = nullptr;
  for (size_t i = order.size(); i-- > 0;) {
    order[i]->next = head;
    head = order[i];
  }
  m_linked = true;
}

int OutlineList::traceUnion() {
  link();
  long vertexTotal = 0;
  for (UEdgeList* o = head; o; o = o->next) {
    OutlineVertex* first = o->first();
    OutlineVertex* v = first;
    do {
      v->traceNext = v->next;
      v = v->next;
    } while (v != first);
    vertexTotal += o->vertexCount;
  }
  m_vertexTotal = vertexTotal;
  m_inOrder.clear();
  std::vector<OutlineBox> boxes;
  for (UEdgeList* o = head; o; o = o->next) {
    m_inOrder.push_back(o);
    boxes.push_back(o->box);
  }
  m_outlineTree.reset(new BoxTree(boxes));
  m_traced.clear();
  OutlineBox traced;  // the box of every outline the traced boundaries took in
  UEdgeList* start = head;
  while (start) {
    traced.add(start->box);
    const OutlineVertex* closing = traceFrom(start, vertexTotal);
    if (!closing) {
      m_traced.clear();
      return 0;
    }
    start->consumed = 1;
    // The boundary runs from the vertex where the trace closed round to it again: from the
    // one after the start's leftmost vertex, unless the trace came back along another
    // outline lying over the start (the leftmost vertex is then not on the boundary).
    std::vector<CVemPt> ring;
    const OutlineVertex* v = closing;
    do {
      // A boundary that does not come back to where it closed would run on forever.
      if (static_cast<long>(ring.size()) > m_vertexTotal) {
        m_traced.clear();
        return 0;
      }
      ring.push_back(v->point);
      v = v->traceNext;
    } while (v != closing);
    ring.push_back(ring.front());
    m_traced.push_back(std::move(ring));
    for (UEdgeList* o = start->next; o; o = o->next)
      if (o->touched && !o->consumed) {
        o->consumed = 1;
        traced.add(o->box);
      }
    // The next start: the first outline left untouched that does not lie inside a traced
    // boundary (which it then cannot cross: it would have been touched).
    UEdgeList* candidate = start->next;
    start = nullptr;
    for (; candidate; candidate = candidate->next) {
      if (candidate->touched) continue;
      if (candidate->box.within(traced)) {
        bool inside = false;
        for (std::vector<CVemPt>& boundary : m_traced)
          if (isInside(boundary.data(), static_cast<unsigned>(boundary.size()), candidate->leftmost->point)) {
            inside = true;
            break;
          }
        if (inside) {
          candidate->touched = 1;
          candidate->consumed = 1;
          continue;
        }
      }
      start = candidate;
      break;
    }
  }
  return 1;
}

const OutlineVertex* OutlineList::traceFrom(UEdgeList* start, long vertexTotal) {
  start->touched = 1;
  UEdgeList* current = start;
  OutlineVertex* e = start->leftmost;
  OutlineVertex* g = e->next;
  // The vertex the trace last left its outline before, skipped on the step after the
  // jump only: the rest of that segment may still cross the outline the trace is on.
  OutlineVertex* jumpedFrom = nullptr;
  long jumpStep = -2;
  int laps = 0;
  // A boundary passes each vertex once and takes each crossing once; a trace that needs
  // far more is going round in circles.
  long inserted = 0;
  const long insertLimit = 4 * vertexTotal + 1024;
  for (long step = 0; step <= 4 * (vertexTotal + 2 * inserted) + 64; ++step) {
    const CVemPt& ep = e->point;
    const CVemPt& gp = g->point;
    OutlineBox searchBox = segmentBox(ep, gp);
    TraceCrossing best;
    bool found = false;
    m_outlineTree->query(searchBox, m_near);
    std::sort(m_near.begin(), m_near.end());  // in list order
    for (int index : m_near) {
      UEdgeList* o = m_inOrder[static_cast<size_t>(index)];
      if (o == current || o->consumed || !o->box.overlaps(current->box) || !o->box.overlaps(searchBox)) continue;
      OutlineVertex* first = o->first();
      OutlineVertex* r = first;
      do {
        OutlineVertex* q = r->next;
        if ((q == jumpedFrom && step == jumpStep + 1) || q == e || r == e || !q->segmentBox.overlaps(searchBox)) {
          r = q;
          continue;
        }
        // A segment without length (a circle's closing repeat of its first point) has no
        // direction to cross: taken as a line, rounding would turn it any way.
        if (samePoint(r->point, q->point)) {
          r = q;
          continue;
        }
        if (samePoint(q->point, gp) || samePoint(q->point, ep)) {
          o->touched = 1;
          r = q;
          continue;
        }
        CVemPt p;
        double along = 0.0;
        bool crosses = true;
        if (samePoint(ep, r->point)) {
          p = ep;
        } else if (samePoint(gp, r->point)) {
          p = gp;
          along = distance(ep, gp);
        } else if (crossingOfLines(ep, gp, r->point, q->point, p) && withinSegment(ep, gp, p) &&
                   withinSegment(r->point, q->point, p)) {
          along = alongDistance(ep, gp, p);
        } else {
          crosses = false;
        }
        if (crosses) {
          o->touched = 1;
          bool take;
          if (found && nearlyEqual(along, best.along, 1e-12))
            take = (sideOf(ep, gp, q->point) <= 0.0 && sideOf(ep, gp, best.q->point) > 0.0) ||
                   sideOf(p, best.q->point, q->point) < 0.0;
          else
            take = (!found || along < best.along) && (samePoint(p, gp) || sideOf(p, gp, q->point) < 0.0);
          if (take) {
            best = {o, r, q, p, along};
            found = true;
          }
        }
        r = q;
      } while (r != first);
    }

    OutlineVertex* follower = start->leftmost->traceNext;
    OutlineVertex* from = e;
    if (!found) {
      e = g;
      g = g->traceNext;
    } else if (std::fabs(best.along) <= 1e-12 * (std::fabs(best.along) / 2.0 + 1.0)) {
      if (g == follower) --laps;
      e->traceNext = best.q;
      g = best.q;
      current = best.outline;
    } else if (samePoint(best.point, gp)) {
      g->traceNext = best.q;
      e = g;
      g = best.q;
      current = best.outline;
    } else {
      if (++inserted > insertLimit) return nullptr;
      m_vertexTotal += 2;
      // The crossing becomes a vertex of both outlines; a segment that is not one of the
      // current outline's own (the trace came onto it at a crossing) is not split.
      OutlineVertex* mine = e->next == g ? linkAfter(m_pool, e, best.point) : m_pool.make(best.point);
      OutlineVertex* theirs = linkAfter(m_pool, best.r, best.point);
      theirs->traceNext = best.q;
      mine->traceNext = best.q;
      if (mine->next == nullptr) mine->next = best.q;
      e->traceNext = mine;
      jumpedFrom = g;
      jumpStep = step;
      e = mine;
      g = best.q;
      current = best.outline;
    }
    if (e != from && e != start->leftmost && samePoint(e->point, start->leftmost->point)) {
      // Back at the start on another vertex there (a circle's closing repeat, or outlines
      // lying over each other): the trace goes on from the start vertex itself, so that it
      // closes there.
      from->traceNext = start->leftmost;
      e = start->leftmost;
      g = e->traceNext;
    }
    if (g == start->leftmost->traceNext) ++laps;
    if (laps > 0) return g;
  }
  return nullptr;
}

int OutlineList::collectOutlines(std::vector<CVemPt>& points, std::vector<unsigned long>& partOffsets) {
  points.clear();
  partOffsets.clear();
  if (m_outlines.empty() || !traceUnion()) return 0;
  for (const std::vector<CVemPt>& ring : m_traced) {
    size_t first = points.size();
    partOffsets.push_back(first);
    // Points within 1e-10 of the one before are one vertex, as when an outline is built:
    // a circle's closing repeat of its first point, or a crossing the union added beside a
    // vertex, which rounding may put a hair back along the way (a spike of no width).
    for (size_t i = 0; i + 1 < ring.size(); ++i)
      if (points.size() == first || !samePoint(ring[i], points.back())) points.push_back(ring[i]);
    if (points.size() - first > 1 && samePoint(points.back(), points[first])) points.pop_back();
  }
  return 1;
}

}  // namespace geomkit
