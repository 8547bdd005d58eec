// Helpers of the coordinate-system tests: systems by code or text, PROJ's cs2cs, a message
// recorder and a fixture that restores the debug switches.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DebugSwitches.h"
#include "TestSink.h"
#include "coordsys/CVemCoordSys.h"
#include "corekit/VemRef.h"

using CoordSysRef = VemRef<CVemCoordSys>;

// A new system set from the code (the test fails when the set fails).
CoordSysRef systemFromCode(int code);
CoordSysRef systemFromText(const std::string& text);

// Runs cs2cs with these arguments over the points (x0, y0, x1, y1, ...); a point cs2cs cannot
// convert comes back NaN. Fails the calling test when cs2cs cannot be run.
std::vector<double> runCs2cs(const std::string& arguments, const std::vector<double>& points);

// Records the library's messages and restores its debug switches afterwards.
class CoordSysTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The recorded texts at message level 32, in order.
  std::vector<std::string> debugLines() const;
  // The recorded lines that begin with `prefix`.
  std::vector<std::string> linesStartingWith(const std::string& prefix) const;

  WithRecordingSink* recorder = nullptr;

 private:
  CsysDebugFlags savedFlags_;
};
