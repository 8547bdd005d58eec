// Running outside tools: status, output and errors apart, input fed in, and a command that
// cannot start or that dies failing the calling test by name.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "vemtest/RunTool.h"

namespace {

TEST(RunTool, GivesTheStatusTheOutputAndTheErrorsApart) {
  struct Case {
    const char* name;
    std::string command;
    std::string input;
    int status;
    std::string output;
    std::string errors;
  };
  const Case cases[] = {
      {"status and output", "echo out; exit 3", "", 3, "out\n", ""},
      {"errors apart", "echo out; echo err >&2", "", 0, "out\n", "err\n"},
      {"errors with the output when asked", "{ echo one; echo two >&2; } 2>&1", "", 0, "one\ntwo\n", ""},
      {"input fed in", "cat", "line one\nline two", 0, "line one\nline two", ""},
      {"no input", "cat", "", 0, "", ""},
      {"input left unread", "exit 0", std::string(1 << 20, 'x'), 0, "", ""},
      {"more output than a pipe holds", "head -c 1048576 /dev/zero", "", 0, std::string(1 << 20, '\0'), ""},
      {"quotes reach the tool", "printf '%s|' 'a b' \"c\"", "", 0, "a b|c|", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const vemtest::ToolRun run = vemtest::runTool(c.command, c.input);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.output.size(), c.output.size());
    EXPECT_TRUE(run.output == c.output);
    EXPECT_EQ(run.errors, c.errors);
  }
}

// A tool the setup script should have installed fails the test; it is never skipped.
TEST(RunTool, ACommandThatCannotStartFailsTheTestNamingIt) {
  struct Case {
    const char* name;
    std::string command;
    int status;
  };
  const Case cases[] = {
      {"not installed", "vemtest-no-such-tool --version", 127},
      {"not a program", "/dev/null", 126},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vemtest::ToolRun run{0, "", ""};
    EXPECT_NONFATAL_FAILURE(run = vemtest::runTool(c.command), "cannot start `" + c.command + "`");
    EXPECT_EQ(run.status, c.status);
    EXPECT_FALSE(run.errors.empty());
  }
}

TEST(RunTool, ACommandEndedByASignalFailsTheTest) {
  vemtest::ToolRun run{0, "", ""};
  EXPECT_NONFATAL_FAILURE(run = vemtest::runTool("echo partial; kill -KILL $$"), "was ended by signal 9");
  EXPECT_EQ(run.status, -1);
  EXPECT_EQ(run.output, "partial\n");
}

}  // namespace
