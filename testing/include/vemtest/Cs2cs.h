// PROJ's cs2cs as the judge of converted points, for the projection engine's tests and the
// coordinate systems' tests over it.
#pragma once
#include <string>
#include <vector>

namespace vemtest {

// Runs cs2cs with these arguments over the points (x0, y0, x1, y1, ...), printing 12 decimals.
// Returns one (x, y) per point; a point cs2cs cannot convert comes back as (NaN, NaN). Fails the
// calling test when cs2cs cannot be run or does not answer every point.
std::vector<double> runCs2cs(const std::string& arguments, const std::vector<double>& points);

}  // namespace vemtest
