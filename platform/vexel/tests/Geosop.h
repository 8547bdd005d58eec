// Runs the geosop tool on WKT geometries and returns its answer, so tests can have
// GEOS's own command-line judge areas and validity of what we produce, and compute the
// overlays and buffers we compare with.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

// geosop's output for its arguments, trailing line ends removed.
inline std::string runGeosop(const std::string& arguments) {
  std::string command = "geosop " + arguments + " 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (pclose(pipe) != 0) out = "geosop failed: " + out;
  } else {
    out = "geosop could not be started";
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// The one-line answer of a test or measure on a WKT geometry ("true", "12.5"...).
inline std::string geosop(const std::string& wkt, const std::string& operation) {
  return runGeosop("-f txt -a '" + wkt + "' " + operation);
}

inline double geosopNumber(const std::string& wkt, const std::string& operation) {
  std::string answer = geosop(wkt, operation);
  try {
    return std::stod(answer);
  } catch (...) {
    ADD_FAILURE() << "geosop " << operation << " answered: " << answer;
    return -1e300;
  }
}

// The area of the geometry that `operation` gives for A (and B when not empty), e.g.
// "intersection" or "buffer 2" (negative numbers written N-2). geosop prints areas to
// six significant digits; an empty result has area 0.
inline double geosopResultArea(const std::string& a, const std::string& b, const std::string& operation) {
  std::string wkt = runGeosop("-f wkt -a '" + a + "'" + (b.empty() ? "" : " -b '" + b + "'") + " " + operation);
  if (wkt.size() >= 5 && wkt.compare(wkt.size() - 5, 5, "EMPTY") == 0) return 0.0;
  return geosopNumber(wkt, "area");
}
