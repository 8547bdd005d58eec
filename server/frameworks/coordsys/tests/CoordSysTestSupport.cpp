// Helpers of the coordinate-system tests.
#include "CoordSysTestSupport.h"

CoordSysRef systemFromCode(int code) {
  CoordSysRef cs(new CVemCoordSys);
  EXPECT_EQ(cs->setCartomath_CoordSys(code), 1) << "code " << code << " errno " << cs->getCoordSysErrno();
  return cs;
}

CoordSysRef systemFromText(const std::string& text) {
  CoordSysRef cs(new CVemCoordSys);
  EXPECT_EQ(cs->setCartomath_CoordSys(CVemString(text.c_str())), 1) << text << " errno " << cs->getCoordSysErrno();
  return cs;
}

void CoordSysTest::SetUp() {
  savedFlags_ = coordsys::csysDebugFlags();
  recorder = new vemtest::WithRecordingSink;
}

void CoordSysTest::TearDown() {
  delete recorder;
  coordsys::csysDebugFlags() = savedFlags_;
}

std::vector<std::string> CoordSysTest::debugLines() const {
  std::vector<std::string> lines;
  for (const vemtest::RecordingSink::Message& m : recorder->sink->messages)
    if (m.level == VEM_MSG_INFO2) lines.push_back(m.text);
  return lines;
}

std::vector<std::string> CoordSysTest::linesStartingWith(const std::string& prefix) const {
  std::vector<std::string> lines;
  for (const std::string& line : debugLines())
    if (line.compare(0, prefix.size(), prefix) == 0) lines.push_back(line);
  return lines;
}
