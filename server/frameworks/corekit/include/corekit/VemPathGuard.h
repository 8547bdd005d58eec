// Paths that requests name (output files, request workspaces) resolved inside a folder the
// service was configured with: whatever would leave that folder is refused.
#pragma once
#include <string>

#include "corekit/corekit_export.h"

namespace corekit {

// Why a requested path was refused; Inside when it was accepted.
enum class PathVerdict {
  Inside,
  Empty,        // no path, or a NUL byte inside it
  Absolute,     // starts with a separator
  DriveLetter,  // "C:..." (with or without a separator after the colon)
  NetworkName,  // "\\host\share" or "//host/share"
  UrlScheme,    // "file:///x", "http://h/x" and any other "scheme:"
  ParentStep,   // a ".." step anywhere in the path
  LinkOutside,  // an existing part of the path is a link that leads out of the base
  BaseMissing,  // the base folder does not exist or cannot be resolved
};

// Resolves `requested` ('/' and '\' both separate) inside the existing folder `base`. On
// PathVerdict::Inside, `resolved` holds the base's real path followed by the requested steps;
// parts of it that exist are checked through their links, so a link inside the base that points
// out of it is refused. Parts that do not exist yet (an output file to be written) are allowed.
// `resolved` is left untouched on refusal. Links are checked when the call is made: a service
// that lets others change its folders while it writes must open what it resolved without
// following links (O_NOFOLLOW) as well.
COREKIT_EXPORT PathVerdict resolveInsideBase(const std::string& base, const std::string& requested,
                                             std::string& resolved);

// "inside", "empty", "absolute", ... for messages and logs.
COREKIT_EXPORT const char* pathVerdictName(PathVerdict verdict);

}  // namespace corekit
