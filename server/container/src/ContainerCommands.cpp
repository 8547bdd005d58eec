// The command hand-over between the monitor loop and the container thread.
#include "requestbroker/ContainerCommands.h"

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

bool ContainerCommands::isClosed() {
  std::lock_guard<std::mutex> guard(m_lock);
  return m_closed;
}

}  // namespace requestbroker
