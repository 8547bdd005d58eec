// GEOS's geosop as the judge of geometries: tests have it measure areas and validity of what
// we produce, and compute the overlays and buffers we compare with.
#pragma once
#include <string>

namespace vemtest {

// geosop's output for its arguments, trailing line ends removed; fails the calling test when
// geosop cannot be run or reports a failure.
std::string runGeosop(const std::string& arguments);

// The one-line answer of a test or measure on a WKT geometry ("true", "12.5"...).
std::string geosop(const std::string& wkt, const std::string& operation);

// The number a measure answers; fails the calling test (and gives -1e300) when the answer is
// not a number.
double geosopNumber(const std::string& wkt, const std::string& operation);

// The area of the geometry that `operation` gives for A (and B when not empty), e.g.
// "intersection" or "buffer 2" (negative numbers written N-2). geosop prints areas to
// six significant digits; an empty result has area 0.
double geosopResultArea(const std::string& a, const std::string& b, const std::string& operation);

}  // namespace vemtest
