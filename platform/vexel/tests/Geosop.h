// Runs the geosop tool on a WKT geometry and returns its one-line answer, so tests can
// have GEOS's own command-line judge areas and validity of what we produce.
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

inline std::string geosop(const std::string& wkt, const std::string& operation) {
  std::string command = "geosop -f txt -a '" + wkt + "' " + operation + " 2>&1";
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (pclose(pipe) != 0) out = "geosop failed: " + out;
  } else {
    out = "geosop could not be started";
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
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
