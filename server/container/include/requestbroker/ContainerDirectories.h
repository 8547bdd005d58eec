// The directories of the container: the installation root two levels above the program,
// the directories below it, the log directory and the projection engine's directories.
#pragma once
#include "corekit/CVemUString.h"
#include "requestbroker/ContainerConfig.h"

namespace requestbroker {

struct ContainerDirectories {
  CVemUString root;
  CVemUString bin;
  CVemUString etc;
  CVemUString ext;
  CVemUString locales;
  CVemUString log;
  CVemUString dataHome;
  CVemUString objEditHome;  // empty when none is configured
};

// The program path made absolute: against the current directory when it names a directory,
// else found in the current directory or along PATH. Empty when it cannot be found.
CVemUString absoluteProgramPath(const char* argv0);

// The root and the directories below it; `programPath` is absolute.
ContainerDirectories rootDirectories(const CVemUString& programPath);

// The log directory and the projection directories of the configuration. A log directory
// that is missing or cannot be read and written is replaced by <root>/log, which is created
// when missing.
void configuredDirectories(const ContainerConfig& config, ContainerDirectories& directories);

}  // namespace requestbroker
