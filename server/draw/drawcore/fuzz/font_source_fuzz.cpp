// Fuzzes the font-source reader: the input after its first byte is written as a font file and read
// as a single font (first byte even) or as a collection with all its faces (odd): names of every
// kind, name matching, the table directory and its tables. Sizes and offsets from the file must
// end in GException, GFontFileError or a refused read, never in a read or an allocation past the
// file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "corekit/CVemUString.h"
#include "corekit/VemRef.h"
#include "drawcore/GException.h"
#include "drawcore/GFontFileError.h"
#include "drawcore/GTrueTypeCollection.h"
#include "drawcore/GTrueTypeFontSource.h"

namespace {

// The file every input is written to, removed when the process ends.
struct ScratchFile {
  std::string path;
  ScratchFile() {
    char name[] = "/tmp/font_source_fuzz_XXXXXX";
    const int fd = mkstemp(name);
    if (fd < 0) std::abort();
    close(fd);
    path = name;
  }
  ~ScratchFile() { unlink(path.c_str()); }
};

const std::string& scratchPath() {
  static const ScratchFile file;
  return file.path;
}

void exercise(GFontSource& source) {
  UChar out[256];
  for (int32_t kind = 0; kind < 4; ++kind) {
    const int32_t n = source.getName(kind, out);
    if (n < 0 || n >= GFontSource::kNameUnits || out[n] != 0) std::abort();
    source.matchesName(kind, out, -1);
  }
  const std::vector<uint8_t>& directory = source.getTableDirectory();
  for (const uint32_t tag : {0x6e616d65u, 0x68656164u, 0x676c7966u}) {
    uint32_t length = 0;
    const uint32_t offset = GFontSource::findTable(directory, tag, &length);
    if (offset) source.readBytes(offset, length, nullptr);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  FILE* file = std::fopen(scratchPath().c_str(), "wb");
  if (!file) std::abort();
  if (size > 1 && std::fwrite(data + 1, 1, size - 1, file) != size - 1) std::abort();
  std::fclose(file);
  const CVemUString path(scratchPath().c_str());
  try {
    if (data[0] % 2 == 0) {
      GTrueTypeFontSource source(path, GFontSource::kTrueTypeFormat);
      exercise(source);
    } else {
      VemRef<GTrueTypeCollection> collection(new GTrueTypeCollection(path));
      for (int32_t face = 0; face < collection->faceCount() && face < 8; ++face) {
        GCollectionFontSource source(face, collection);
        exercise(source);
      }
    }
  } catch (const GException&) {
  } catch (const GFontFileError&) {
  }
  return 0;
}
