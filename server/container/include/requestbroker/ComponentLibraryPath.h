// The component library a STARTSERVER item names, held to the container's ext directory:
// the application server names the library, so a name that would load a file from anywhere
// else is refused before anything is loaded.
#pragma once
#include <string>

#include "corekit/CVemUString.h"
#include "corekit/VemSharedLib.h"

namespace requestbroker {

// The file the library loader would load for `exe` ("x.dll" stands for "libx.so" or "x.so",
// found ignoring case), links followed, when it lies inside `extDirectory`. False with the
// reason in `error` for a name that leaves the directory (absolute, "..", a link leading
// out) or names no file.
bool resolveComponentLibrary(const CVemUString& extDirectory, const CVemUString& exe, CVemUString& libraryFile,
                             std::string& error);

// True when `module` was loaded from `libraryFile`. The loader hands back a library already
// registered under the same file name from any directory; that one is not the checked file.
bool moduleIsFile(VemModuleHandle module, const CVemUString& libraryFile);

}  // namespace requestbroker
