// PROJ's cs2cs as the judge of converted points.
#include "vemtest/Cs2cs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <sstream>

#include "vemtest/RunTool.h"

namespace vemtest {

std::vector<double> runCs2cs(const std::string& arguments, const std::vector<double>& points) {
  std::ostringstream input;
  input.precision(17);
  for (size_t i = 0; i + 1 < points.size(); i += 2) input << points[i] << ' ' << points[i + 1] << '\n';
  const std::string command = "cs2cs -f %.12f " + arguments;
  const ToolRun run = runTool(command, input.str());
  EXPECT_EQ(run.status, 0) << command << "\n" << run.errors;
  // cs2cs writes "*" for a coordinate it cannot convert.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  std::vector<double> result;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream fields(line);
    std::string x, y;
    fields >> x >> y;
    result.push_back(x == "*" ? nan : std::strtod(x.c_str(), nullptr));
    result.push_back(y == "*" ? nan : std::strtod(y.c_str(), nullptr));
  }
  EXPECT_EQ(result.size(), points.size()) << command << "\n" << run.output;
  return result;
}

}  // namespace vemtest
