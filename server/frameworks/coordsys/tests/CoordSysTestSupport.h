// Helpers of the coordinate-system tests: systems by code or text, PROJ's cs2cs and the message
// recorder (from the shared test helpers), and a fixture that restores the debug switches.
#pragma once
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DebugSwitches.h"
#include "coordsys/CVemCoordSys.h"
#include "corekit/VemRef.h"
#include "vemtest/Cs2cs.h"
#include "vemtest/RecordingSink.h"

using vemtest::runCs2cs;

using CoordSysRef = VemRef<CVemCoordSys>;

// A new system set from the code (the test fails when the set fails).
CoordSysRef systemFromCode(int code);
CoordSysRef systemFromText(const std::string& text);

// Records the library's messages and restores its debug switches afterwards.
class CoordSysTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // The recorded texts at message level VEM_MSG_INFO2, in order.
  std::vector<std::string> debugLines() const;
  // The recorded lines that begin with `prefix`.
  std::vector<std::string> linesStartingWith(const std::string& prefix) const;

  vemtest::WithRecordingSink* recorder = nullptr;

 private:
  CsysDebugFlags savedFlags_;
};
