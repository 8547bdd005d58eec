// Internal: the outline list of the native buffers, kept in order of the outlines' min x,
// and the union that traces the outer boundary of overlapping outlines. Only outer
// boundaries are traced: holes of the union are not produced, and an outline lying inside
// a traced boundary is dropped.
#pragma once
#include <memory>
#include <vector>

#include "BoxTree.h"
#include "UEdgeList.h"

namespace geomkit {

class OutlineList {
 public:
  OutlineList() = default;
  OutlineList(const OutlineList&) = delete;
  OutlineList& operator=(const OutlineList&) = delete;

  // The pool the outlines of this list take their vertices from.
  VertexPool& pool() { return m_pool; }
  // Takes the outline; in the list it goes before the first outline whose min x is not
  // smaller (the list is linked in that order when the union starts).
  void insert(std::unique_ptr<UEdgeList> outline);
  bool empty() const { return m_outlines.empty(); }
  // Traces the union: 1 when every boundary closed, 0 when a trace went round without
  // coming back to its start (every output is then void).
  int traceUnion();
  // Runs the union and gives the traced boundaries, one after the other, with the index
  // where each starts. 0 for an empty list or a failed union, else 1.
  int collectOutlines(std::vector<CVemPt>& points, std::vector<unsigned long>& partOffsets);

  UEdgeList* head = nullptr;  // the first outline once linked; each links the next

 private:
  // Traces the boundary round the start outline: the vertex where it closed, or null when
  // it went round without coming back.
  const OutlineVertex* traceFrom(UEdgeList* start, long vertexTotal);
  // Links the outlines into the list in order of min x.
  void link();

  VertexPool m_pool;
  std::vector<std::unique_ptr<UEdgeList>> m_outlines;
  std::vector<std::vector<CVemPt>> m_traced;  // each output boundary, closed
  bool m_linked = true;
  long m_vertexTotal = 0;                  // every vertex, those of crossings included
  std::vector<UEdgeList*> m_inOrder;       // the outlines in list order
  std::unique_ptr<BoxTree> m_outlineTree;  // their boxes, for the outlines a segment meets
  std::vector<int> m_near;                 // kept between queries
};

}  // namespace geomkit
