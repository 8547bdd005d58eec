// requestbroker.cfg: the root attributes, the log settings and log types, and the resource
// bundles of the container's own messages.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "corekit/CVemUString.h"
#include "requestbroker/LogSettings.h"

namespace requestbroker {

struct ContainerConfig {
  bool debug = false;
  bool useVemFiles = false;
  bool useBidi = false;
  CVemUString netbridge;
  CVemUString dataHome;
  CVemUString objEditHome;
  CVemUString fsCodepage;
  CVemUString csysDebug;
  CVemUString logPath;
  LogSettings logDefaults;
  std::vector<LogSettings> logTypes;
  // Name and path (possibly empty) of each RESOURCEBUNDLE.
  std::vector<std::pair<CVemUString, CVemUString>> bundles;
};

// Reads the configuration file; the XML library must be initialised. False when the file
// cannot be used. Errors and warnings, each ended by a line feed, are appended to `messages`
// for standard error.
bool readContainerConfig(const CVemUString& path, ContainerConfig& config, std::string& messages);

}  // namespace requestbroker
