// Equality of two systems of this library, for callers that hold both as CVemCoordSys already.
#pragma once

class CVemCoordSys;

namespace coordsys {

// 1 when both describe the same system (and, with `withTransformations`, the same datum
// transformations); the rules of isEqualCS.
int equalCoordSys(const CVemCoordSys& a, const CVemCoordSys& b, bool withTransformations);

}  // namespace coordsys
