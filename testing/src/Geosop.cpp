// GEOS's geosop as the judge of geometries.
#include "vemtest/Geosop.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "vemtest/RunTool.h"

namespace vemtest {

std::string runGeosop(const std::string& arguments) {
  const std::string command = "geosop " + arguments;
  const ToolRun run = runTool(command);
  EXPECT_EQ(run.status, 0) << command << "\n" << run.errors;
  std::string out = run.output;
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

std::string geosop(const std::string& wkt, const std::string& operation) {
  return runGeosop("-f txt -a '" + wkt + "' " + operation);
}

double geosopNumber(const std::string& wkt, const std::string& operation) {
  const std::string answer = geosop(wkt, operation);
  try {
    return std::stod(answer);
  } catch (const std::logic_error&) {  // std::stod's invalid_argument and out_of_range
    ADD_FAILURE() << "geosop " << operation << " answered: " << answer;
    return -1e300;
  }
}

double geosopResultArea(const std::string& a, const std::string& b, const std::string& operation) {
  const std::string wkt = runGeosop("-f wkt -a '" + a + "'" + (b.empty() ? "" : " -b '" + b + "'") + " " + operation);
  if (wkt.size() >= 5 && wkt.compare(wkt.size() - 5, 5, "EMPTY") == 0) return 0.0;
  return geosopNumber(wkt, "area");
}

}  // namespace vemtest
