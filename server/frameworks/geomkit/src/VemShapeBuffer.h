// Internal: the buffer of a geometry list with the library's buffer call passed in, so
// that the point-limit retries can be followed call by call.
#pragma once
#include "geomkit/IVemGeometry.h"
#include "geomkit/geomkit_export.h"
#include "vexel/Vexel.h"

class CVemObjectList;

namespace geomkit {

// The signature of VexelShapeGenerateBuffer.
using BufferCall = long (*)(VexelShape shape, double distance, long maxPoints, VexelShape result);

// bufferGeometry with `call` in place of VexelShapeGenerateBuffer. Exported for the tests,
// which follow the point-limit retries through a call of their own.
GEOMKIT_EXPORT IVemGeometry* bufferGeometryWith(CVemObjectList* geometries, double distance, BufferCall call);

}  // namespace geomkit
