// The requestbroker program run as a child process from a temporary installation root, for
// the tests that drive it through the test peer. Every wait has a timeout; a child still
// running when its holder goes is killed.
#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

#include "vemtest/TempDir.h"

namespace brokertest {

// A private installation tree made from the one the build stages (vem_stage_tree): <root>/bin
// links the staged program and transport library, <root>/locales the staged message
// bundles; etc and ext are copies the test may change (the libraries in ext must resolve
// inside it); log is empty.
class BrokerRoot {
 public:
  BrokerRoot();
  std::string root() const { return m_dir.path().string(); }
  std::string path(const std::string& relative) const { return m_dir / relative; }
  void writeConfig(const std::string& text) const;
  // The bundle of the container's own messages, as a configuration registers it.
  static constexpr const char* kResources = R"(<RESOURCES><RESOURCEBUNDLE name="requestbroker"/></RESOURCES>)";

 private:
  vemtest::TempDir m_dir;
};

class BrokerProcess {
 public:
  // Starts <root>/bin/requestbroker with `arguments` in a working directory of its own, with
  // the test's environment and the "NAME=value" texts of `environment`.
  BrokerProcess(const BrokerRoot& root, const std::vector<std::string>& arguments,
                const std::vector<std::string>& environment = {});
  ~BrokerProcess();
  BrokerProcess(const BrokerProcess&) = delete;
  BrokerProcess& operator=(const BrokerProcess&) = delete;

  pid_t pid() const { return m_pid; }
  // The exit code; -1 (and the child killed) when it did not end within the timeout or
  // ended by a signal.
  int waitForExit(std::chrono::milliseconds timeout = std::chrono::milliseconds(15000));
  std::string output() const;
  std::string errors() const;

 private:
  vemtest::TempDir m_work;
  pid_t m_pid = -1;
  bool m_ended = false;
};

// What a child with these arguments wrote and how it ended.
struct BrokerRun {
  int exitCode;
  std::string output;
  std::string errors;
};
BrokerRun runBroker(const BrokerRoot& root, const std::vector<std::string>& arguments);

}  // namespace brokertest
