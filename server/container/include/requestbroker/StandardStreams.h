// Redirecting the container's standard streams into its log directory.
#pragma once
#include <cstdio>

#include "corekit/CVemUString.h"
#include "requestbroker/LogSettings.h"

namespace requestbroker {

// Reopens `stream` for writing on <logDirectory>/<logName><suffix>, with the host name and
// process id as the default log settings ask, and ".log"; older copies are shifted by the
// default number of copies. A stream that cannot be reopened is reported to the logs.
void redirectStream(std::FILE* stream, const char* suffix, const CVemUString& logDirectory, const CVemUString& logName,
                    const LogSettings& defaults);

}  // namespace requestbroker
