// isAnan and rounding to a step.
#include "corekit/VemNumbers.h"

#include <cmath>

int isAnan(double value) { return std::isnan(value) ? 1 : 0; }

double round(const double& value, const double& step) {
  if (std::fabs(step) < 1e-15) return value;
  double a = std::fabs(value);
  double r = std::fmod(a, std::fabs(step));
  double result = r > step * 0.5 ? a + (step - r) : a - r;
  return value < 0 ? -result : result;
}
