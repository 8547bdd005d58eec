// Reading a polygon shape back into parts of rings, for the clip and validity tests.
#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "vemtest/RandomPolygons.h"
#include "vexel/Vexel.h"

// The shape's points as parts (polygons) of subparts (rings).
inline vemtest::LatticeShape readLatticeShape(VexelShape shape) {
  long parts = 0, subparts = 0, n = 0;
  VexelShapeGetNumParts(shape, &parts, &subparts);
  VexelShapeGetNumPoints(shape, 0, 0, &n);
  std::vector<long> partStarts(parts), subpartStarts(subparts);
  std::vector<double> xy(2 * n);
  EXPECT_EQ(VexelShapeGetAllPoints(shape, VEXEL_OFFSETS_PARTS_AND_SUBPARTS, partStarts.data(), subpartStarts.data(),
                                   xy.data(), nullptr, nullptr),
            VEXEL_SUCCESS);
  vemtest::LatticeShape out;
  for (long p = 0; p < parts; ++p) {
    long endSub = p + 1 < parts ? partStarts[p + 1] : subparts;
    out.emplace_back();
    for (long k = partStarts[p]; k < endSub; ++k) {
      long endPt = k + 1 < subparts ? subpartStarts[k + 1] : n;
      out.back().emplace_back();
      for (long i = subpartStarts[k]; i < endPt; ++i) out.back().back().push_back({xy[2 * i], xy[2 * i + 1]});
    }
  }
  return out;
}
