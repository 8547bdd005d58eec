// Fuzzes building shapes from flat arrays: fuzzed counts, part offsets and coordinates
// must give a result code, never a read outside the arrays. Successful shapes are read
// back and overlaid with a fixed square; polygon points are also clipped as rings in arrays
// of their own, read from the bytes after those of the shape.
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

// Room for the rings a clip of ring arrays writes, each filled whole before the next is asked.
double* ringRoom(void* context, long numPoints, int) {
  auto& rings = *static_cast<std::vector<std::vector<double>>*>(context);
  rings.emplace_back(2 * static_cast<size_t>(numPoints));
  return rings.back().data();
}

// The same points handed over as rings in arrays of their own and clipped without a shape:
// ring k starts at its offset (wrapped into the points) and takes a fuzzed count of the points
// after it; the filter step and the rectangle (possibly inverted) are fuzzed too.
void clipRingArrays(Reader& in, VexelCoordRef ref, const std::vector<double>& points,
                    const std::vector<long>& offsets) {
  long numPoints = static_cast<long>(points.size() / 2);
  std::vector<const double*> rings;
  std::vector<long> counts;
  for (long offset : offsets) {
    long start = numPoints > 0 ? (offset % numPoints + numPoints) % numPoints : 0;
    rings.push_back(numPoints > 0 ? points.data() + 2 * start : nullptr);
    counts.push_back(static_cast<long>(in.take<uint8_t>()) % (numPoints - start + 1));
  }
  double step = static_cast<double>(in.take<uint8_t>()) / 64.0;
  double box[4];
  for (double& v : box) v = static_cast<double>(in.take<int8_t>());
  std::vector<std::vector<double>> written;
  VexelShapeClipRingArrays(ref, static_cast<long>(rings.size()), rings.data(), counts.data(), step, box, ringRoom,
                           &written);
}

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

  if (kind == 2) clipRingArrays(in, ref, points, offsets);

  VexelShapeFree(result);
  VexelShapeFree(other);
  VexelShapeFree(shape);
  VexelCoordRefFree(ref);
  return 0;
}
