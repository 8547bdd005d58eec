// Running the requestbroker program as a child process.
#include "BrokerProcess.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

extern char** environ;

namespace brokertest {

BrokerRoot::BrokerRoot() {
  namespace fs = std::filesystem;
  const fs::path stage(VEM_TEST_STAGE);
  for (const char* folder : {"bin", "etc", "ext", "log"}) fs::create_directories(m_dir.path() / folder);
  for (const auto& entry : fs::directory_iterator(stage / "bin"))
    fs::create_symlink(entry.path(), m_dir.path() / "bin" / entry.path().filename());
  for (const char* folder : {"etc", "ext"})
    for (const auto& entry : fs::directory_iterator(stage / folder))
      fs::copy_file(entry.path(), m_dir.path() / folder / entry.path().filename());
  fs::create_symlink(stage / "locales", m_dir.path() / "locales");
}

void BrokerRoot::writeConfig(const std::string& text) const { vemtest::writeFile(path("etc/requestbroker.cfg"), text); }

BrokerProcess::BrokerProcess(const BrokerRoot& root, const std::vector<std::string>& arguments,
                             const std::vector<std::string>& environment) {
  const std::string program = root.path("bin/requestbroker");
  std::vector<std::string> texts{program};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  std::vector<std::string> variables(environment);
  std::vector<char*> envp;
  for (char** inherited = environ; *inherited; ++inherited) envp.push_back(*inherited);
  for (std::string& variable : variables) envp.push_back(variable.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, (m_work / "stdout").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, (m_work / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addchdir_np(&actions, m_work.path().c_str());
  const int failed = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed) {
    ADD_FAILURE() << "cannot start " << program << ": error " << failed;
    m_pid = -1;
  }
}

BrokerProcess::~BrokerProcess() {
  if (m_pid > 0 && !m_ended) {
    kill(m_pid, SIGKILL);
    waitpid(m_pid, nullptr, 0);
  }
}

int BrokerProcess::waitForExit(std::chrono::milliseconds timeout) {
  if (m_pid <= 0) return -1;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  int status = 0;
  for (;;) {
    const pid_t done = waitpid(m_pid, &status, WNOHANG);
    if (done == m_pid) break;
    if (done < 0 || std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "requestbroker did not end within " << timeout.count() << " ms";
      kill(m_pid, SIGKILL);
      waitpid(m_pid, nullptr, 0);
      m_ended = true;
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  m_ended = true;
  if (!WIFEXITED(status)) {
    ADD_FAILURE() << "requestbroker ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    return -1;
  }
  return WEXITSTATUS(status);
}

std::string BrokerProcess::output() const { return vemtest::readFile(m_work / "stdout"); }
std::string BrokerProcess::errors() const { return vemtest::readFile(m_work / "stderr"); }

BrokerRun runBroker(const BrokerRoot& root, const std::vector<std::string>& arguments) {
  BrokerProcess process(root, arguments);
  const int code = process.waitForExit();
  return BrokerRun{code, process.output(), process.errors()};
}

}  // namespace brokertest
