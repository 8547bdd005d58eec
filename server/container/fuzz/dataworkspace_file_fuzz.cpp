// Fuzz target: arbitrary bytes as a definition file of the etc directory, read as the
// container reads the data-workspace definitions at each registration.
#include <stdlib.h>
#include <unistd.h>
#include <xercesc/util/PlatformUtils.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "requestbroker/BrokerText.h"
#include "requestbroker/DataWorkspaceFiles.h"

namespace {

// A folder of its own for the one file each input becomes; removed when the program ends.
struct EtcFolder {
  EtcFolder() {
    char pattern[] = "/tmp/dataworkspace-fuzz-XXXXXX";
    if (mkdtemp(pattern)) path = pattern;
  }
  ~EtcFolder() {
    if (path.empty()) return;
    std::remove((path + "/definition.cfg").c_str());
    rmdir(path.c_str());
  }
  std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xercesc::XMLPlatformUtils::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static EtcFolder etc;
  if (etc.path.empty() || size > (1u << 20)) return 0;
  FILE* file = std::fopen((etc.path + "/definition.cfg").c_str(), "wb");
  if (!file) return 0;
  const bool written = std::fwrite(data, 1, size, file) == size;
  std::fclose(file);
  if (!written) return 0;
  for (const requestbroker::DataWorkspaceFile& definition :
       requestbroker::readDataWorkspaceFiles(requestbroker::unicodeText(etc.path))) {
    // What the controller hands on: the settings, and the name it resolves inside ext.
    if (definition.tag.isEmpty() || definition.exe.isEmpty() || definition.timeout.empty() ||
        definition.countMode.empty())
      __builtin_trap();
  }
  return 0;
}
