// libFuzzer target: a whole shapefile set of any content (".shp", ".shx", ".dbf") opened as a
// feature class, every record's geometry read, and read through cursors with and without a
// spatial filter. Input: two 4-byte little-endian lengths m and n, then m bytes of the ".shp"
// file, n bytes of the ".shx" file, and the rest as the ".dbf" file.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "FuzzFiles.h"
#include "corekit/CVemUString.h"
#include "corekit/VemRef.h"
#include "dataobjects/CVemQueryImpl.h"
#include "dataobjects/CVemSpatialFilterImpl.h"
#include "dataobjects/CVemSpatialQueryImpl.h"
#include "dataobjects/IVemCursor.h"
#include "dataobjects/IVemRow.h"
#include "geomkit/CVemEnvelopeImpl.h"
#include "geomkit/IVemGeometry.h"
#include "shapeaccess/CShpShapeFileImpl.h"

namespace {

const std::string& folder() { return shapefuzz::scratchFolder("shapefile-fuzz"); }

using shapefuzz::writeFile;

uint32_t lengthAt(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24); }

// Reads at most a bounded number of features, so a huge declared count costs no time.
void drain(IVemCursor* cursor) {
  for (int i = 0; cursor && cursor->hasMore() && i < 512; ++i) VemRef<IVemData> data(cursor->next());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 8) return 0;
  const size_t shpSize = lengthAt(data), shxSize = lengthAt(data + 4);
  if (shpSize > size - 8 || shxSize > size - 8 - shpSize) return 0;
  const std::string base = folder() + "/set";
  // An index left by an earlier input would be newer than this input's ".shp" and kept.
  for (const char* extension : {".sbn", ".sbx"}) ::unlink((base + extension).c_str());
  if (!writeFile(base + ".shp", data + 8, shpSize) || !writeFile(base + ".shx", data + 8 + shpSize, shxSize) ||
      !writeFile(base + ".dbf", data + 8 + shpSize + shxSize, size - 8 - shpSize - shxSize))
    return 0;

  VemRef<CShpShapeFileImpl> shapeFile(
      new CShpShapeFileImpl(CVemUString(folder().c_str()), CVemUString("set"), nullptr, CVemUString(), 0, 0));
  if (shapeFile->init(1) != 0) return 0;
  const int count = std::min(shapeFile->getNumRecords(), 512);
  for (int i = 0; i <= count + 1; ++i) VemRef<IVemFeatureGeometry> geometry(shapeFile->readGeometry(i));

  VemRef<CVemQueryImpl> all(new CVemQueryImpl(CVemUString("#ALL#"), CVemUString(), CVemUString()));
  drain(VemRef<IVemCursor>(shapeFile->search(all.get())).get());

  VemRef<IVemEnvelope> extent(shapeFile->getExtent());
  VemRef<CVemEnvelopeImpl> window(new CVemEnvelopeImpl());
  window->set(extent->getX(), extent->getY(), extent->getX() + extent->getWidth() / 2,
              extent->getY() + extent->getHeight() / 2);
  VemRef<IVemPolygon> polygon(window->toPolygon());
  for (int relation = 0; relation < 2; ++relation) {
    VemRef<CVemSpatialQueryImpl> query(new CVemSpatialQueryImpl(CVemUString("#ALL#"), CVemUString(), CVemUString()));
    VemRef<CVemSpatialFilterImpl> filter(new CVemSpatialFilterImpl(*polygon, 1));
    filter->setSpatialRelation(static_cast<VemSpatialRelationType>(relation));
    query->addSpatialFilter(filter.get());
    query->setClipMode(1);
    drain(VemRef<IVemCursor>(shapeFile->search(query.get())).get());
  }
  return 0;
}
