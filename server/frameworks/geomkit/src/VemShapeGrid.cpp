// The computation grid of the shape-library operations: the rectangle covering two
// envelopes and the precision of the grid chosen for an envelope.
#include "VexelHandles.h"
#include "geomkit/VemShapeBridge.h"

std::array<double, 4> envelopeUnion(IVemEnvelope* a, IVemEnvelope* b) {
  if (!a || !b) return {0.0, 0.0, 0.0, 0.0};
  double ax = a->getX() + a->getWidth(), bx = b->getX() + b->getWidth();
  double ay = a->getY() + a->getHeight(), by = b->getY() + b->getHeight();
  return {a->getX() < b->getX() ? a->getX() : b->getX(), a->getY() < b->getY() ? a->getY() : b->getY(),
          ax > bx ? ax : bx, ay > by ? ay : by};
}

double getVexelPrecisionByEnvelope(IVemEnvelope* e) {
  if (!e) return 0.0;
  geomkit::VexelRefHolder grid;
  double units = 0.0;
  if (grid.setByEnvelope({e->getX(), e->getY(), e->getX() + e->getWidth(), e->getY() + e->getHeight()}) !=
          VEXEL_SUCCESS ||
      VexelCoordRefGetXY(grid.ref, nullptr, nullptr, &units) != VEXEL_SUCCESS)
    return 0.0;
  return units;
}
