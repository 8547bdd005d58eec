// Finding the transport library.
#include "requestbroker/TransportLibrary.h"

#include <unicode/uchar.h>

#include <vector>

#include "corekit/VemEnvironment.h"
#include "corekit/VemFileSystem.h"

namespace requestbroker {

bool findTransportLibrary(const CVemUString& name, CVemUString& found) {
  if (name.isEmpty()) return false;
  CVemUString extension;
  vemora_getFilenameExtension(name, extension);
  std::vector<CVemUString> candidates;
  if (extension.isEmpty() || extension.caseCompare(u"dll", U_FOLD_CASE_DEFAULT) == 0) {
    CVemUString directory(name);
    directory.subtractFile();
    CVemUString file(name);
    file.subtractPath();
    if (!extension.isEmpty()) vemora_clrFilenameExtension(file);
    for (const char16_t* prefix : {u"lib", u""}) {
      CVemUString candidate(directory);
      CVemUString fileName(prefix);
      fileName.append(file);
      fileName.append(u".so");
      candidate.addFile(fileName);
      if (directory.isEmpty()) candidate = fileName;
      candidates.push_back(candidate);
    }
  } else {
    candidates.push_back(name);
  }
  for (CVemUString& candidate : candidates) {
    // An absolute path is taken as it is by the search, so its existence is tested here.
    if (vemora_findFileInPath(candidate, "PATH") && vemora_fileExists(candidate)) {
      found = candidate;
      return true;
    }
  }
  return false;
}

}  // namespace requestbroker
