// The name the container's log files start with.
#pragma once
#include <string>

namespace requestbroker {

// The container ID without its domain: the part from the first "." up to (not including)
// the next "_" after it is removed when both exist and the "." is not first, so
// "host.domain_123" gives "host_123". Other IDs stay as they are.
std::string containerLogName(const std::string& containerId);

}  // namespace requestbroker
