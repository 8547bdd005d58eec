// The monitor loop of the container's main thread: reads the monitor's requests from the
// link and answers them until the monitor stops or kills the container or the link breaks.
#pragma once
#include <string>

#include "netbridge/NetbridgeLink.h"
#include "requestbroker/ContainerCommands.h"

namespace requestbroker {

enum class MonitorLoopEnd { kStopped, kLinkLost };

// KILLCONTAINER does not return: it answers and ends the process with exit code 1.
MonitorLoopEnd runMonitorLoop(NetbridgeLink& link, ContainerCommands& commands);

// "<ERROR code="..">..</ERROR>" with code and text escaped for XML.
std::string monitorErrorAnswer(const std::string& code, const std::string& text);

}  // namespace requestbroker
