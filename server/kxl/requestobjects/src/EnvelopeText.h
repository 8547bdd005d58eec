// The ENVELOPE element of the service-information texts, which the map's envelope and each
// feature class's extent write alike (inside requestobjects).
#pragma once
#include <unicode/numfmt.h>

#include "corekit/CVemUString.h"
#include "geomkit/IVemGeometry.h"

namespace kxlobjects {

// Appends `<ENVELOPE minx="…" miny="…" maxx="…" maxy="…" `, the element left open for more
// attributes; the numbers in `format`, or as "%.25f" without one.
void appendEnvelopeOpening(CVemUString& out, IVemEnvelope& envelope, icu::NumberFormat* format);

}  // namespace kxlobjects
