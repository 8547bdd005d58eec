// The hand-over of LINKCONTAINER commands from the monitor loop to the container thread:
// the command's fields, and the result the container thread leaves for the monitor.
#pragma once
#include <condition_variable>
#include <mutex>
#include <string>

namespace requestbroker {

struct LinkCommand {
  std::string mode;  // "CONNECT" or "RESTORE" register with the application server
  std::string singleThreaded;
  std::string host;
  std::string port;
};

struct CommandResult {
  std::string code;  // "0" when the command succeeded
  std::string text;
};

// One command at a time: the monitor loop submits and blocks until the container thread
// completes it. The state is guarded by the channel's mutex.
class ContainerCommands {
 public:
  // Called by the monitor loop: hands the command over and waits for its result.
  CommandResult submit(const LinkCommand& command);
  // Called by the container thread: the next command, or false once the channel is closed.
  bool next(LinkCommand& command);
  void complete(const CommandResult& result);
  // Ends next's wait for good.
  void close();
  bool isClosed();

 private:
  std::mutex m_lock;
  std::condition_variable m_changed;
  LinkCommand m_command;
  CommandResult m_result;
  bool m_pending = false;
  bool m_done = false;
  bool m_closed = false;
};

}  // namespace requestbroker
