// The debug switches and the two functions that turn them on from a list of keys.
#include "DebugSwitches.h"
#include "coordsys/VemCsysDebug.h"
#include "corekit/CVemUStringArray.h"

namespace {

struct DebugKey {
  const char* name;
  bool CsysDebugFlags::*flag;
};

const DebugKey kPipelineKeys[] = {
    {"applicator", &CsysDebugFlags::applicator},     {"projection", &CsysDebugFlags::projection},
    {"coordsysinfo", &CsysDebugFlags::coordsysinfo}, {"horizon", &CsysDebugFlags::horizon},
    {"horizonrings", &CsysDebugFlags::horizonrings}, {"horizonpts", &CsysDebugFlags::horizonpts},
    {"polygonrings", &CsysDebugFlags::polygonrings}, {"polygonpts", &CsysDebugFlags::polygonpts},
    {"geonormalize", &CsysDebugFlags::geonormalize}, {"feature", &CsysDebugFlags::feature},
    {"featureall", &CsysDebugFlags::featureall},     {"featurepts", &CsysDebugFlags::featurepts},
};

const DebugKey kEngineKeys[] = {
    {"cartomathcoordsys", &CsysDebugFlags::cartomathcoordsys},
    {"cartomathhorizon", &CsysDebugFlags::cartomathhorizon},
    {"cartomathhorizoninfo", &CsysDebugFlags::cartomathhorizoninfo},
    {"cartomathhorizonpts", &CsysDebugFlags::cartomathhorizonpts},
    {"cartomathgeogtranpts", &CsysDebugFlags::cartomathgeogtranpts},
};

template <size_t N>
void setSwitches(const CVemUStringArray& elements, const DebugKey (&keys)[N]) {
  CsysDebugFlags& flags = coordsys::csysDebugFlags();
  for (int i = 0; i < elements.getCount(); ++i) {
    const CVemUString& element = elements.get(i);
    if (element.isEmpty()) continue;
    for (const DebugKey& key : keys)
      if (element.isEqualTo(CVemUString(key.name))) flags.*key.flag = true;
  }
}

}  // namespace

CsysDebugFlags& coordsys::csysDebugFlags() {
  static CsysDebugFlags flags;
  return flags;
}

void csysDebug(const CVemUString& keys) {
  if (!keys.isEmpty()) {
    CVemUStringArray elements;
    keys.parse(static_cast<UChar>(u','), elements);
    setSwitches(elements, kPipelineKeys);
  }
  csysCartomathDebug(keys);
}

void csysCartomathDebug(const CVemUString& keys) {
  if (keys.isEmpty()) return;
  CVemUStringArray elements;
  keys.parse(static_cast<UChar>(u','), elements);
  setSwitches(elements, kEngineKeys);
  const CVemUString noSharing("cartomathnopolyrefs");
  for (int i = 0; i < elements.getCount(); ++i)
    if (elements.get(i).isEqualTo(noSharing)) coordsys::csysDebugFlags().sharing = false;
}
