// libFuzzer target: a bin index pair of any content, opened and searched, and its records read.
// Input: a 4-byte little-endian length m, then m bytes of the ".sbn" file, then the ".sbx" file.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "FuzzFiles.h"
#include "corekit/CVemUString.h"
#include "corekit/ERectangle.h"
#include "shapeaccess/CShpList.h"
#include "shapeaccess/CShpRecordFile.h"
#include "shapeaccess/VemBinIndex.h"

namespace {

const std::string& folder() { return shapefuzz::scratchFolder("binindex-fuzz"); }

using shapefuzz::writeFile;

// Reads every record (up to a bound) as the index describes it.
void readRecords(const CVemUString& path) {
  CShpRecordFile file(path);
  if (file.open(CShpRecordFile::KIND_INDEXED, 1) != 0) return;
  std::vector<unsigned char> buffer;
  const int count = std::min(file.getRecordCount(), 256);
  for (int i = 0; i < count; ++i) {
    if (file.checkRecord(i) != 0) continue;
    buffer.resize(static_cast<size_t>(file.getRecordLength(i)) + 1);
    file.readRecord(i, buffer.data(), file.getRecordLength(i));
  }
}

void search(const CVemUString& path, int doubleExtent) {
  VemBinIndex index;
  if (index.Open(path, doubleExtent, 0) != 0) return;
  const ERectangle& e = index.getExtent();
  const double w = e.Width(), h = e.Height();
  const ERectangle queries[] = {
      ERectangle(e.Left() + w / 4, e.Bottom() + h / 4, e.Right() - w / 4, e.Top() - h / 4),
      ERectangle(e.Left(), e.Bottom(), e.Left() + w / 2, e.Bottom() + h / 2),
      ERectangle(e.Right(), e.Top(), e.Right() + 1, e.Top() + 1),
      ERectangle(e.Left() - 1, e.Bottom() - 1, e.Right() + 1, e.Top() + 1),
  };
  for (const ERectangle& q : queries) {
    // A rectangle holding the whole extent answers 1 to n. The shapefile trusts n only when it
    // equals its own record count, so a damaged count of billions never reaches that answer.
    if (q.Contains(e) && index.getFeatureCount() > 100000) continue;
    CShpList list;
    index.Search(q, list);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const size_t declared = data[0] | (data[1] << 8) | (data[2] << 16) | (static_cast<size_t>(data[3]) << 24);
  const size_t mainSize = std::min(declared, size - 4);
  const std::string main = folder() + "/fuzz.sbn", index = folder() + "/fuzz.sbx";
  if (!writeFile(main, data + 4, mainSize) || !writeFile(index, data + 4 + mainSize, size - 4 - mainSize)) return 0;
  const CVemUString path(main.c_str());
  readRecords(path);
  search(path, 1);
  search(path, 0);
  return 0;
}
