// Internal: the outline list of the native buffers, kept in order of the outlines' min x,
// and the union that traces the outer boundary of overlapping outlines. Only outer
// boundaries are traced: holes of the union are not produced, and an outline lying inside
// a traced boundary is dropped.
#pragma once
#include <memory>
#include <vector>

#include "UEdgeList.h"

namespace geomkit {

class OutlineList {
 public:
  OutlineList() = default;
  OutlineList(const OutlineList&) = delete;
  OutlineList& operator=(const OutlineList&) = delete;

  // The pool the outlines of this list take their vertices from.
  VertexPool& pool() { return m_pool; }
  // Takes the outline; it goes before the first outline whose min x is not smaller.
  void insert(std::unique_ptr<UEdgeList> outline);
  // Traces the union: 1 when every boundary closed, 0 when a trace went round without
  // coming back to its start (every output is then void).
  int traceUnion();
  // Runs the union and gives the traced boundaries, one after the other, with the index
  // where each starts. 0 for an empty list or a failed union, else 1.
  int collectOutlines(std::vector<CVemPt>& points, std::vector<unsigned long>& partOffsets);

  UEdgeList* head = nullptr;  // the first outline; each links the next

 private:
  // Traces the boundary round the start outline: the vertex where it closed, or null when
  // it went round without coming back.
  const OutlineVertex* traceFrom(UEdgeList* start, long vertexTotal);

  VertexPool m_pool;
  std::vector<std::unique_ptr<UEdgeList>> m_outlines;
  std::vector<std::vector<CVemPt>> m_traced;  // each output boundary, closed
  long m_vertexTotal = 0;                     // every vertex, those of crossings included
};

}  // namespace geomkit
