// Conversion of lengths to and from meters through the unit table (inside corekit).
#pragma once

namespace corekit {

// True for the codes 1 to 19 except 14.
bool vemUnitIsKnown(int code);

// `x` in unit `code` as meters; unknown codes (and 0) leave `x` as it is.
double vemUnitToMeters(double x, int code);

// `meters` expressed in unit `code`; unknown codes (and 0) leave the number as it is.
double vemUnitFromMeters(double meters, int code);

}  // namespace corekit
