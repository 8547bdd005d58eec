// What GPolygon and GCurvePath do alike with their lists of contours, whatever the contour type:
// copying into an empty path and clearing.
#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "drawcore/GException.h"

namespace drawcore {

// Copies `source` into `target`, which must be empty (GBadParamException otherwise). The copy is
// built aside, so a failed allocation leaves the target empty and the failure passes on.
template <class Contour>
void copyContours(const std::vector<Contour>& source, std::vector<Contour>& target) {
  if (!target.empty()) throw GBadParamException(static_cast<int32_t>(target.size()));
  std::vector<Contour> copy(source);
  target = std::move(copy);
}

// Frees every contour and the list's own memory; returns the old contour count.
template <class Contour>
int32_t clearContours(std::vector<Contour>& contours) {
  const int32_t count = static_cast<int32_t>(contours.size());
  std::vector<Contour>().swap(contours);
  return count;
}

}  // namespace drawcore
