// The log name of the container.
#include "requestbroker/ContainerLogName.h"

namespace requestbroker {

std::string containerLogName(const std::string& containerId) {
  const size_t dot = containerId.find('.');
  if (dot == std::string::npos || dot == 0) return containerId;
  const size_t underscore = containerId.find('_', dot);
  if (underscore == std::string::npos) return containerId;
  return containerId.substr(0, dot) + containerId.substr(underscore);
}

}  // namespace requestbroker
