// Finding the transport library by the name the command line or the configuration gives.
#pragma once
#include "corekit/CVemUString.h"

namespace requestbroker {

// The file of the transport library `name`, searched in the current directory and along
// PATH. A name "x" or "x.dll" is the file "libx.so" or "x.so" on this system; a name with
// another extension is searched as given. False when no such file is found.
bool findTransportLibrary(const CVemUString& name, CVemUString& found);

}  // namespace requestbroker
