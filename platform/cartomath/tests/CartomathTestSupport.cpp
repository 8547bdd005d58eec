// Shared helpers of the engine tests: owning holders of engine objects, a runner of PROJ's cs2cs
// and references to systems of the database's other authorities.
#include "CartomathTestSupport.h"

#include <gtest/gtest.h>
#include <proj.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <unistd.h>

std::vector<double> runCs2cs(const std::string& arguments, const std::vector<double>& points) {
  char input[] = "/tmp/cartomath_cs2cs_XXXXXX";
  int fd = mkstemp(input);
  EXPECT_GE(fd, 0);
  if (fd < 0) return {};
  close(fd);
  {
    std::ofstream file(input);
    file.precision(17);
    for (size_t i = 0; i + 1 < points.size(); i += 2) file << points[i] << ' ' << points[i + 1] << '\n';
  }
  const std::string command = "cs2cs -f %.12f " + arguments + " < " + input + " 2>/dev/null";
  std::vector<double> result;
  FILE* pipe = popen(command.c_str(), "r");
  EXPECT_NE(pipe, nullptr) << command;
  if (pipe) {
    char line[512];
    while (std::fgets(line, sizeof line, pipe)) {
      std::istringstream fields(line);
      std::string x;
      std::string y;
      fields >> x >> y;
      const double nan = std::numeric_limits<double>::quiet_NaN();
      result.push_back(x == "*" ? nan : std::strtod(x.c_str(), nullptr));
      result.push_back(y == "*" ? nan : std::strtod(y.c_str(), nullptr));
    }
    int status = pclose(pipe);
    EXPECT_EQ(status, 0) << "cs2cs must be installed (scripts/setup.sh): " << command;
  }
  std::remove(input);
  EXPECT_EQ(result.size(), points.size()) << command;
  return result;
}

std::string textOf(const cartomath_struct_t* cs) {
  char text[CARTOMATH_TEXT_SIZE];
  return cartomath_coordsys_to_string(cs, text) ? std::string(text) : std::string();
}

std::string otherAuthorityReference(int code) {
  PJ_CONTEXT* ctx = proj_context_create();
  const std::string number = std::to_string(code);
  std::string reference;
  PROJ_STRING_LIST authorities = proj_get_authorities_from_database(ctx);
  for (PROJ_STRING_LIST name = authorities; name && *name && reference.empty(); ++name) {
    if (std::string(*name) == "EPSG") continue;
    PJ* crs = proj_create_from_database(ctx, *name, number.c_str(), PJ_CATEGORY_CRS, 0, nullptr);
    if (crs) reference = std::string(*name) + ":" + number;
    proj_destroy(crs);
  }
  proj_string_list_destroy(authorities);
  proj_context_destroy(ctx);
  return reference;
}
