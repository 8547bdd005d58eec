// Redirecting the standard streams.
#include "requestbroker/StandardStreams.h"

#include "corekit/VemFrameworks.h"
#include "corekit/VemLogFile.h"

namespace requestbroker {

void redirectStream(std::FILE* stream, const char* suffix, const CVemUString& logDirectory, const CVemUString& logName,
                    const LogSettings& defaults) {
  CVemUString path(logDirectory);
  CVemUString name(logName);
  name.append(CVemUString(suffix));
  path.addFile(name);
  CVemUString extension(u"log");
  vemora_logFilename(path, extension, defaults.useHostName, defaults.maxFiles < 0);
  vemora_ageFiles(path, extension, defaults.maxFiles);
  const char* file = path.getUTF8EncodedBuffer();
  if (!file || !std::freopen(file, "w", stream))
    printFmt(VEM_MSG_ERROR, "Cannot redirect %s into %s", suffix, file ? file : "");
}

}  // namespace requestbroker
