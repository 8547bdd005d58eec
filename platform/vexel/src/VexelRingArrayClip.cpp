// A polygon handed over as rings in arrays of their own, clipped to a rectangle without a
// shape handle: read, filtered and snapped in one pass, proved valid, clipped on the grid,
// and written ring by ring into room the caller gives, with each ring's known orientation.
// The caller's own point arrays are read where they lie and the result written where it will
// live, so neither is copied on the way.
#include <cmath>

#include "VexelGuard.h"
#include "VexelPolygonBuild.h"
#include "VexelRecords.h"
#include "VexelScratch.h"
#include "VexelShapeClip.h"

namespace {

// Largest point count accepted in one call, as for the generate calls.
constexpr long kMaxPoints = 0x7fffffffL;

// Empties a record for the next call, keeping the room of its lists unless grown large.
void emptyRecord(_VexelShapeRecord& record) {
  vexel::emptyForReuse(record.xy);
  vexel::emptyForReuse(record.partStarts);
  vexel::emptyForReuse(record.subpartStarts);
  vexel::emptyForReuse(record.chains.breaks);
  vexel::emptyForReuse(record.chains.firstBreak);
  record.makeNil();
}

// The polygon read and the clip's result, kept per thread so that their lists are not made
// anew on every call.
struct ArrayClipBuffers {
  _VexelShapeRecord shape, clipped;
  void empty() {
    emptyRecord(shape);
    emptyRecord(clipped);
  }
};

long checkRings(long numRings, const double* const* rings, const long* counts) {
  if (numRings < 0) return VEXEL_INVALID_NUM_PARTS;
  if (numRings > 0 && (!rings || !counts)) return VEXEL_INVALID_POINTER;
  long total = 0;
  for (long k = 0; k < numRings; ++k) {
    if (counts[k] < 0 || counts[k] > kMaxPoints - total) return VEXEL_INVALID_PARAM_VALUE;
    if (counts[k] > 0 && !rings[k]) return VEXEL_INVALID_POINTER;
    total += counts[k];
  }
  return VEXEL_SUCCESS;
}

long checkRect(const double* rect) {
  if (!rect) return VEXEL_INVALID_POINTER;
  for (int i = 0; i < 4; ++i)
    if (!std::isfinite(rect[i])) return VEXEL_INVALID_ENVELOPE;
  if (rect[0] > rect[2] || rect[1] > rect[3]) return VEXEL_INVALID_ENVELOPE;
  return VEXEL_SUCCESS;
}

// The polygon's rings into the caller's room, each shell then its holes.
long writeRings(const _VexelShapeRecord& shape, VexelRingRoom room, void* context) {
  const vexel::Grid grid = shape.grid;
  const int64_t* cells = shape.xy.data();
  long part = 0;
  for (long k = 0; k < shape.subpartCount(); ++k) {
    bool shell = part < shape.partCount() && shape.partStarts[part] == k;
    if (shell) ++part;
    long begin = shape.subpartStarts[k];
    long end = k + 1 < shape.subpartCount() ? shape.subpartStarts[k + 1] : shape.pointCount();
    double* xy = room(context, end - begin, shell ? 0 : 1);
    if (!xy) return VEXEL_OUT_OF_MEMORY;
    for (long i = begin; i < end; ++i) grid.toWorld(cells + 2 * i, xy + 2 * (i - begin));
  }
  return VEXEL_SUCCESS;
}

}  // namespace

long VexelShapeClipRingArrays(VexelCoordRef ref, long numRings, const double* const* rings, const long* counts,
                              double minStep, const double* rect, VexelRingRoom room, void* context) {
  if (!ref) return VEXEL_INVALID_COORDREF_OBJECT;
  long code = checkRings(numRings, rings, counts);
  if (code != VEXEL_SUCCESS) return code;
  if (!(minStep >= 0.0) || !std::isfinite(minStep)) return VEXEL_INVALID_PARAM_VALUE;
  code = checkRect(rect);
  if (code != VEXEL_SUCCESS) return code;
  if (!room) return VEXEL_INVALID_POINTER;
  return vexel::guarded([&] {
    vexel::ScratchLoan<ArrayClipBuffers> buffers;
    _VexelShapeRecord& shape = buffers->shape;
    long built = vexel::buildPolygonFromRingArrays(ref->grid, {numRings, rings, counts, minStep}, shape);
    if (built != VEXEL_SUCCESS) return built;
    _VexelShapeRecord& clipped = buffers->clipped;
    long clip = vexel::clipShapeRecord(shape, rect, clipped);
    if (clip != VEXEL_SUCCESS) return clip;
    return clipped.kind == vexel::Kind::Polygon ? writeRings(clipped, room, context) : VEXEL_SUCCESS;
  });
}
