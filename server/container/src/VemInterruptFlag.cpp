// The interrupt flag of one service instance.
#include "requestbroker/VemInterruptFlag.h"

#include "corekit/IVemInterruptHandler.h"
#include "corekit/VemFrameworks.h"

namespace requestbroker {

void VemInterruptFlag::post() {
  std::lock_guard<std::mutex> lock(m_lock);
  m_flag = 1;
  if (m_handler) m_handler->onInterrupt();
}

int VemInterruptFlag::isInterrupted() {
  std::lock_guard<std::mutex> lock(m_lock);
  const int posted = m_flag;
  if (posted == 1) {
    printMsg(VEM_MSG_ERROR, "requestbroker", "msgINTERRUPT_COMPONENT");
    m_flag = 0;
  }
  return posted;
}

IVemInterruptHandler* VemInterruptFlag::getHandler() {
  std::lock_guard<std::mutex> lock(m_lock);
  return m_handler;
}

void VemInterruptFlag::setHandler(IVemInterruptHandler* handler) {
  std::lock_guard<std::mutex> lock(m_lock);
  m_handler = handler;
}

}  // namespace requestbroker
