// Fuzzes building shapes from flat arrays: fuzzed counts, part offsets and coordinates
// must give a result code, never a read outside the arrays. Successful shapes are read
// back and overlaid with a fixed square.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "vexel/Vexel.h"

namespace {

struct Reader {
  const uint8_t* data;
  size_t size;
  template <class T>
  T take() {
    T v{};
    size_t n = size < sizeof(T) ? size : sizeof(T);
    if (n == 0) return v;  // an empty input comes as a null pointer, which memcpy must not get
    std::memcpy(&v, data, n);
    data += n;
    size -= n;
    return v;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Reader in{data, size};
  uint8_t kind = in.take<uint8_t>() % 3;
  long numPoints = in.take<uint8_t>() % 64;
  long numParts = static_cast<long>(in.take<int8_t>());  // may be negative or exceed the points
  std::vector<long> offsets(numParts > 0 ? static_cast<size_t>(numParts) : 1, 0);
  for (long& o : offsets) o = static_cast<long>(in.take<int8_t>());
  std::vector<double> points(static_cast<size_t>(numPoints) * 2, 0.0);
  for (double& v : points) v = static_cast<double>(in.take<int16_t>()) / 16.0;

  VexelCoordRef ref = nullptr;
  VexelCoordRefCreate(&ref);
  const double rect[4] = {-2048, -2048, 2048, 2048};
  VexelCoordRefSetXYByEnvelope(ref, rect);
  VexelShape shape = nullptr, other = nullptr, result = nullptr;
  VexelShapeCreate(ref, &shape);
  VexelShapeCreate(ref, &other);
  VexelShapeCreate(ref, &result);

  long code;
  if (kind == 0)
    code = VexelShapeGeneratePoint(numPoints, points.data(), nullptr, nullptr, shape);
  else if (kind == 1)
    code = VexelShapeGenerateLine(numPoints, numParts, offsets.data(), points.data(), nullptr, nullptr, shape);
  else
    code = VexelShapeGeneratePolygon(numPoints, numParts, offsets.data(), points.data(), nullptr, nullptr, shape);

  if (code == VEXEL_SUCCESS) {
    long parts = 0, subparts = 0, n = 0;
    VexelShapeGetNumParts(shape, &parts, &subparts);
    VexelShapeGetNumPoints(shape, 0, 0, &n);
    std::vector<long> partOffsets(static_cast<size_t>(parts) + 1), subOffsets(static_cast<size_t>(subparts) + 1);
    std::vector<double> back(static_cast<size_t>(n) * 2 + 2);
    VexelShapeGetAllPoints(shape, 2, partOffsets.data(), subOffsets.data(), back.data(), nullptr, nullptr);

    const double square[10] = {0, 0, 0, 50, 50, 50, 50, 0, 0, 0};
    const long zero = 0;
    VexelShapeGeneratePolygon(5, 1, &zero, square, nullptr, nullptr, other);
    long count = 0;
    VexelShape* pieces = nullptr;
    if (VexelShapeIntersect(shape, other, &count, &pieces) == VEXEL_SUCCESS) VexelShapeFreeArray(count, pieces);
    const double box[4] = {-10, -10, 10, 10};
    VexelShapeClip(shape, box, result);
    VexelShapeGenerateBuffer(shape, 1.5, 100000, result);
  }

  VexelShapeFree(result);
  VexelShapeFree(other);
  VexelShapeFree(shape);
  VexelCoordRefFree(ref);
  return 0;
}
