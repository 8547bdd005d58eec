// Runs an outside program (an installed tool that judges our output, or one of ours) and hands
// back its exit status and what it wrote.
#pragma once
#include <string>

namespace vemtest {

struct ToolRun {
  int status;          // the exit status; -1 when the command could not be run to its end
  std::string output;  // what it wrote to standard output
  std::string errors;  // what it wrote to standard error
};

// Runs `command` with /bin/sh (so it may hold quotes and redirections, e.g. "2>&1"), with
// `input` as its standard input, and waits for it. The tools the tests call are installed by the
// setup script: a command the shell cannot start (status 126 or 127) or one ended by a signal
// fails the calling test, naming the command; any other status is the caller's to judge.
ToolRun runTool(const std::string& command, const std::string& input = std::string());

}  // namespace vemtest
