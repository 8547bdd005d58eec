// Helpers of the coordinate-system tests.
#include "CoordSysTestSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

CoordSysRef systemFromCode(int code) {
  CoordSysRef cs(new CVemCoordSys);
  EXPECT_EQ(cs->setCartomath_CoordSys(code), 1) << "code " << code << " errno " << cs->getCoordSysErrno();
  return cs;
}

CoordSysRef systemFromText(const std::string& text) {
  CoordSysRef cs(new CVemCoordSys);
  EXPECT_EQ(cs->setCartomath_CoordSys(CVemString(text.c_str())), 1)
      << text << " errno " << cs->getCoordSysErrno();
  return cs;
}

std::vector<double> runCs2cs(const std::string& arguments, const std::vector<double>& points) {
  char input[] = "/tmp/coordsys_cs2cs_XXXXXX";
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
    const double nan = std::numeric_limits<double>::quiet_NaN();
    while (std::fgets(line, sizeof line, pipe)) {
      std::istringstream fields(line);
      std::string x, y;
      fields >> x >> y;
      result.push_back(x == "*" ? nan : std::strtod(x.c_str(), nullptr));
      result.push_back(y == "*" ? nan : std::strtod(y.c_str(), nullptr));
    }
    EXPECT_EQ(pclose(pipe), 0) << "cs2cs must be installed (scripts/setup.sh): " << command;
  }
  std::remove(input);
  EXPECT_EQ(result.size(), points.size()) << command;
  return result;
}

void CoordSysTest::SetUp() {
  savedFlags_ = coordsys::csysDebugFlags();
  recorder = new WithRecordingSink;
}

void CoordSysTest::TearDown() {
  delete recorder;
  coordsys::csysDebugFlags() = savedFlags_;
}

std::vector<std::string> CoordSysTest::debugLines() const {
  std::vector<std::string> lines;
  for (const RecordingSink::Message& m : recorder->sink->messages)
    if (m.level == 32) lines.push_back(m.text);
  return lines;
}

std::vector<std::string> CoordSysTest::linesStartingWith(const std::string& prefix) const {
  std::vector<std::string> lines;
  for (const std::string& line : debugLines())
    if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
  return lines;
}
