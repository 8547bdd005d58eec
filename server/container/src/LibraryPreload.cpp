// Preloading libraries at start-up.
#include "requestbroker/LibraryPreload.h"

#include <cstdio>
#include <string>

#include "corekit/CVemString.h"
#include "corekit/CVemUStringArray.h"
#include "corekit/VemDirBrowser.h"
#include "corekit/VemFileSystem.h"
#include "corekit/VemSharedLib.h"
#include "requestbroker/BrokerText.h"

namespace requestbroker {

bool preloadLibraries(const CVemUString& list, const CVemUString& root) {
  CVemUStringArray entries;
  list.parse(u',', entries);
  bool allLoaded = true;
  for (int i = 0; i < entries.getCount(); ++i) {
    CVemUString directory(entries.get(i));
    directory.trim();
    if (directory.isEmpty()) continue;
    if (!vemora_isPathAbsolute(directory)) {
      CVemUString absolute(root);
      absolute.addFile(directory);
      directory = absolute;
    }
    if (!vemora_dirExists(directory)) continue;
    CVemUStringArray files;
    vemora_listFiles(files, directory, "*.so", true);
    for (int k = 0; k < files.getCount(); ++k) {
      CVemString error;
      if (loadSharedLibrary(files.get(k), 0, error)) {
        std::fprintf(stderr, "loaded %s\n", utf8Text(files.get(k)).c_str());
      } else {
        std::fprintf(stderr, "failed to load %s: %s\n", utf8Text(files.get(k)).c_str(),
                     static_cast<const char*>(error));
        allLoaded = false;
      }
    }
  }
  return allLoaded;
}

}  // namespace requestbroker
