// The data-workspace definition files of the etc directory: each names, by its tag, a
// data-source library of the ext directory and the connection settings the container hands
// to it with every workspace element.
#pragma once
#include <string>
#include <vector>

#include "corekit/CVemUString.h"

namespace requestbroker {

struct DataWorkspaceFile {
  CVemUString path;  // the definition file
  CVemUString tag;
  CVemUString exe;  // relative to the ext directory, never absolute and without ".."
  std::string timeout;
  std::string countMode;
  std::string connectionCheckInterval;
  std::string preloadCache;
};

// Reads every "*.cfg" file directly in `etcDirectory` whose root is DATAWORKSPACE, in file
// name order, with the defaults applied; the XML library must be initialised. Unusable
// files are logged at level 1 with their path and left out.
std::vector<DataWorkspaceFile> readDataWorkspaceFiles(const CVemUString& etcDirectory);

// The timeout handed to the library: `text` when it is a positive decimal integer, else "15".
std::string connectionTimeout(const std::string& text);

}  // namespace requestbroker
