// Projection codes: the engine numbers methods by their EPSG codes (its own from 70001 where EPSG
// has none), while callers test a few methods by the numbers of their own catalogue.
#include "ProjectionCodes.h"

namespace {

struct ProjectionCode {
  int engineMethod;
  int code;
};

const ProjectionCode kProjectionCodes[] = {
    // Transverse Mercator. Gauss-Kruger (43005 to callers) is read by the engine as this same
    // method, so it also answers 43006; callers treat the two codes alike.
    {9807, 43006},
    // Vertical (near-side) perspective: its geographic horizon is shrunk inward.
    {9838, 43049},
};

}  // namespace

int coordsys::projectionCodeForMethod(int engineMethodCode) {
  for (const ProjectionCode& entry : kProjectionCodes)
    if (entry.engineMethod == engineMethodCode) return entry.code;
  return engineMethodCode;
}
