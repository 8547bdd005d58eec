// Counts and point arrays of path records.
#include "PathStreamIo.h"

#include <algorithm>

#include "drawcore/GException.h"

namespace drawcore {

namespace {

// Points taken per step: 32 KB of memory at most ahead of what the stream has proved to hold.
constexpr int32_t kPointsPerStep = 4096;

}  // namespace

int32_t readCount(GRecordStream& stream) {
  const int32_t count = static_cast<int32_t>(stream.readU32());
  stream.requireComplete();
  if (count < 0) throw GBadParamException(count);
  return count;
}

void readPoints(GRecordStream& stream, int32_t count, std::vector<GFloatPoint>& points) {
  static_assert(sizeof(GFloatPoint) == 2 * sizeof(float), "points travel as packed x, y pairs");
  points.clear();
  for (int32_t done = 0; done < count;) {
    const int32_t step = std::min(kPointsPerStep, count - done);
    points.resize(static_cast<size_t>(done) + step);
    stream.readFloatArray(2 * step, &points[done].x);
    stream.requireComplete();
    done += step;
  }
}

void writePoints(GRecordStream& stream, const std::vector<GFloatPoint>& points) {
  stream.writeFloatArray(2 * static_cast<int>(points.size()), points.empty() ? nullptr : &points[0].x);
}

}  // namespace drawcore
