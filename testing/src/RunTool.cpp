// Runs an outside program through the shell. Its input, output and errors go through files in
// a temporary folder, so a tool that writes much or reads nothing can neither block on a full
// pipe nor end the test program with SIGPIPE.
#include "vemtest/RunTool.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "vemtest/TempDir.h"

extern char** environ;

namespace vemtest {

namespace {

// The shell's statuses for a command it did not find or could not execute.
constexpr int kShellCannotExecute = 126;
constexpr int kShellNotFound = 127;

// Starts /bin/sh -c `command` with its standard streams on these files; the process id, or -1
// (with the test failed) when it cannot be started.
pid_t startShell(const std::string& command, const std::string& in, const std::string& out, const std::string& err) {
  posix_spawn_file_actions_t files;
  int error = posix_spawn_file_actions_init(&files);
  if (error == 0) error = posix_spawn_file_actions_addopen(&files, 0, in.c_str(), O_RDONLY, 0);
  if (error == 0) error = posix_spawn_file_actions_addopen(&files, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (error == 0) error = posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = -1;
  if (error == 0) {
    char shell[] = "/bin/sh";
    char option[] = "-c";
    std::string text = command;
    char* arguments[] = {shell, option, text.data(), nullptr};
    error = posix_spawn(&pid, shell, &files, nullptr, arguments, environ);
  }
  posix_spawn_file_actions_destroy(&files);
  if (error != 0) {
    ADD_FAILURE() << "cannot start `" << command << "`: " << std::strerror(error);
    return -1;
  }
  return pid;
}

}  // namespace

ToolRun runTool(const std::string& command, const std::string& input) {
  ToolRun run{-1, std::string(), std::string()};
  TempDir streams;
  if (streams.path().empty()) return run;
  const std::string in = streams / "input", out = streams / "output", err = streams / "errors";
  writeFile(in, input);
  const pid_t pid = startShell(command, in, out, err);
  if (pid < 0) return run;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      ADD_FAILURE() << "cannot wait for `" << command << "`: " << std::strerror(errno);
      return run;
    }
  }
  run.output = readFile(out);
  run.errors = readFile(err);
  if (WIFSIGNALED(status)) {
    ADD_FAILURE() << "`" << command << "` was ended by signal " << WTERMSIG(status) << "\n" << run.errors;
    return run;
  }
  run.status = WEXITSTATUS(status);
  if (run.status == kShellCannotExecute || run.status == kShellNotFound)
    ADD_FAILURE() << "cannot start `" << command << "` (is it installed? scripts/setup.sh installs the tools "
                  << "the tests call): " << run.errors;
  return run;
}

}  // namespace vemtest
