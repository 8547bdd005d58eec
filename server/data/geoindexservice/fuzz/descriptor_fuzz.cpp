// Fuzz target of the descriptor reader: any bytes as a ".xrf" file, loaded as a geocoding index
// service loads it, then the definition text and the field list built from what was read.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "geoindexservice/CVemGCIndexDescriptor.h"

namespace {

// One folder per process for the descriptor, removed when the process ends.
struct Folder {
  Folder() {
    char pattern[] = "/tmp/gcindex_descriptor_fuzz_XXXXXX";
    const char* made = mkdtemp(pattern);
    if (!made) std::abort();
    path = made;
  }
  ~Folder() { rmdir(path.c_str()); }
  std::string path;
};

const std::string& folder() {
  static const Folder made;
  return made.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string base = folder() + "/streets";
  FILE* file = std::fopen((base + ".xrf").c_str(), "wb");
  if (!file) std::abort();
  if (size) std::fwrite(data, 1, size, file);
  std::fclose(file);
  CVemGCIndexDescriptor descriptor;
  if (descriptor.load(base.c_str())) {
    const CVemString definition = descriptor.definitionText(descriptor.getIndexFile());
    CVemUString fields;
    descriptor.appendFieldNames(fields);
    for (int i = 0; i < descriptor.getEntryCount(); ++i)
      if (!descriptor.getEntry(i)) std::abort();
  }
  std::remove((base + ".xrf").c_str());
  return 0;
}
