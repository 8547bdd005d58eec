// Internal: any reference-counted object handed to the shape library, for the lists of
// the buffer whose members are plain objects.
#pragma once
#include "corekit/IVemObject.h"
#include "vexel/Vexel.h"

namespace geomkit {

// The first of polygon, polyline and multipoint that the object answers converts itself
// into the shape and its code is returned; -1 when it answers none of them.
long convertObjectToShape(IVemObject* object, VexelShape& shape);

}  // namespace geomkit
