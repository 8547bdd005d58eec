// Numeric helpers: a NaN test and rounding to a step.
#pragma once
#include "corekit/corekit_export.h"

// Non-zero when `value` is a NaN.
COREKIT_EXPORT int isAnan(double value);
// `value` rounded to a multiple of `step`; a remainder of exactly half a step
// rounds toward zero. A step below 1e-15 in size returns `value` unchanged.
COREKIT_EXPORT double round(const double& value, const double& step);
