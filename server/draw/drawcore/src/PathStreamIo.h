// Reading and writing the parts of path records that GPolygon and GCurvePath share: counts and
// point arrays, read so that memory grows only with the bytes the stream really delivers.
#pragma once
#include <cstdint>
#include <vector>

#include "drawcore/GFloatGeometry.h"
#include "drawcore/GRecordStream.h"

namespace drawcore {

// A signed count; a negative one throws GBadParamException, a short stream GOSException.
int32_t readCount(GRecordStream& stream);
// `count` x, y pairs, taken in bounded steps: a false count runs into the end of the stream
// (GOSException) before it can ask for more memory than the stream held.
void readPoints(GRecordStream& stream, int32_t count, std::vector<GFloatPoint>& points);
void writePoints(GRecordStream& stream, const std::vector<GFloatPoint>& points);

}  // namespace drawcore
