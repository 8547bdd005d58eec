// The command hand-over between the monitor loop and the container thread.
#include "requestbroker/ContainerCommands.h"

#include <strings.h>

#include <system_error>

namespace requestbroker {

CommandResult ContainerCommands::submit(const LinkCommand& command) {
  std::unique_lock<std::mutex> guard(m_lock);
  m_command = command;
  m_pending = true;
  m_done = false;
  m_changed.notify_all();
  m_changed.wait(guard, [this] { return m_done || m_closed; });
  if (!m_done) return CommandResult{"1", "Container thread has ended"};
  m_done = false;
  return m_result;
}

bool ContainerCommands::next(LinkCommand& command) {
  std::unique_lock<std::mutex> guard(m_lock);
  m_changed.wait(guard, [this] { return m_pending || m_closed; });
  if (!m_pending) return false;
  m_pending = false;
  command = m_command;
  return true;
}

void ContainerCommands::complete(const CommandResult& result) {
  std::lock_guard<std::mutex> guard(m_lock);
  m_result = result;
  m_done = true;
  m_changed.notify_all();
}

void ContainerCommands::close() {
  std::lock_guard<std::mutex> guard(m_lock);
  m_closed = true;
  m_changed.notify_all();
}

ContainerThread::~ContainerThread() {
  if (!m_thread.joinable()) return;
  m_commands.close();
  m_thread.join();
}

bool ContainerThread::start() {
  try {
    m_thread = std::thread([this] { run(); });
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

void ContainerThread::run() {
  LinkCommand command;
  while (m_commands.next(command)) {
    if (strcasecmp(command.mode.c_str(), "CONNECT") == 0 || strcasecmp(command.mode.c_str(), "RESTORE") == 0)
      m_commands.complete(CommandResult{"1", "Container can not connect with AppServer"});
    else
      m_commands.complete(CommandResult{"0", ""});
  }
}

}  // namespace requestbroker
