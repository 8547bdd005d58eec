// bufferGeometry: the union of the library buffers of a list of geometries, on a grid
// that covers the list's extent and the buffer distance around it.
#include "VemShapeBuffer.h"

#include <cmath>
#include <vector>

#include "VemShapeConversion.h"
#include "VemShapeErrors.h"
#include "VexelHandles.h"
#include "corekit/CVemObjectList.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemEnvelopeImpl.h"
#include "geomkit/VemShapeBridge.h"

namespace geomkit {

namespace {

// Points per input point the outline may take: the first try, then the retries after
// the library answered TOO_MANY_POINTS.
constexpr long kPointsPerPoint[] = {100, 1000, 10000};

// The extent of every list member that is a geometry with an envelope.
std::array<double, 4> listExtent(CVemObjectList* geometries) {
  VemRef<CVemEnvelopeImpl> extent(new CVemEnvelopeImpl);
  for (CVemPosition* pos = geometries->getHeadPosition(); pos;) {
    VemRef<IVemObject> member(geometries->getNext(pos));
    VemRef<IVemGeometry> geometry = VemRef<IVemGeometry>::query(member.get(), IID_IVemGeometry);
    VemRef<IVemEnvelope> e(geometry ? geometry->getEnvelope() : nullptr);
    if (e) extent->add(*e);
  }
  return {extent->getX(), extent->getY(), extent->getX() + extent->getWidth(), extent->getY() + extent->getHeight()};
}

// One member's buffer into `out`.
long bufferMember(IVemObject* member, const VexelRefHolder& grid, double distance, BufferCall call,
                  VexelShapeHolder& out) {
  VexelShapeHolder shape;
  long code = shape.create(grid);
  if (code == VEXEL_SUCCESS) code = convertObjectToShape(member, shape.shape);
  long n = 0;
  if (code == VEXEL_SUCCESS) code = VexelShapeGetNumPoints(shape.shape, 0, 0, &n);
  if (code == VEXEL_SUCCESS) code = out.create(grid);
  if (code != VEXEL_SUCCESS) return code;
  for (long perPoint : kPointsPerPoint) {
    code = call(shape.shape, distance, n * perPoint, out.shape);
    if (code != VEXEL_TOO_MANY_POINTS) break;
  }
  return code;
}

// Unites the buffers pairwise, round after round: the same union as one member after
// the other, but each outline takes part in a logarithmic number of unions instead of
// growing one accumulator that every later member is united with.
long uniteAll(std::vector<VexelShapeHolder>& shapes, const VexelRefHolder& grid) {
  while (shapes.size() > 1) {
    std::vector<VexelShapeHolder> next;
    next.reserve(shapes.size() / 2 + 1);
    for (size_t i = 0; i + 1 < shapes.size(); i += 2) {
      VexelShapeHolder joined;
      long code = joined.create(grid);
      if (code == VEXEL_SUCCESS) code = VexelShapeUnion(shapes[i].shape, shapes[i + 1].shape, joined.shape);
      if (code != VEXEL_SUCCESS) return code;
      next.push_back(std::move(joined));
    }
    if (shapes.size() % 2) next.push_back(std::move(shapes.back()));
    shapes.swap(next);
  }
  return VEXEL_SUCCESS;
}

}  // namespace

IVemGeometry* bufferGeometryWith(CVemObjectList* geometries, double distance, BufferCall call) {
  if (!geometries || geometries->isEmpty()) return nullptr;
  std::array<double, 4> rect = listExtent(geometries);
  double margin = std::fabs(2.0 * distance);
  rect[0] -= margin;
  rect[1] -= margin;
  rect[2] += margin;
  rect[3] += margin;

  VexelRefHolder grid;
  std::vector<VexelShapeHolder> buffers;
  long code = grid.setByEnvelope(rect);
  for (CVemPosition* pos = geometries->getHeadPosition(); pos && code == VEXEL_SUCCESS;) {
    VemRef<IVemObject> member(geometries->getNext(pos));
    VexelShapeHolder buffer;
    code = bufferMember(member.get(), grid, distance, call, buffer);
    if (code == VEXEL_SUCCESS) buffers.push_back(std::move(buffer));
  }
  if (code == VEXEL_SUCCESS) code = uniteAll(buffers, grid);
  if (code != VEXEL_SUCCESS) {
    reportShapeError(code, nullptr, "bufferGeometry()");
    return nullptr;
  }
  if (buffers.empty() || buffers[0].parts() == 0) return nullptr;
  return ConvertFromVexelShape(buffers[0].shape);
}

}  // namespace geomkit

IVemGeometry* bufferGeometry(CVemObjectList* geometries, double distance) {
  return geomkit::bufferGeometryWith(geometries, distance, VexelShapeGenerateBuffer);
}
