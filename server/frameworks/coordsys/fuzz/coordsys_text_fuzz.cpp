// Fuzz target: coordinate systems and datum transformations set from outside text (as requests
// and map configurations give them), and the debug formatting of such text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "DebugDumps.h"
#include "coordsys/CVemCoordSys.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  coordsys::coordSysNameForLog(text.c_str());
  coordsys::formatCoordSysText(text.c_str());
  CVemCoordSys* cs = new CVemCoordSys;
  if (cs->setCartomath_CoordSys(CVemString(text.c_str()))) {
    cs->setCartomath_DatumTransToWGS84(CVemString(text.c_str()));
    CVemCoordSys* copy = new CVemCoordSys(cs);
    copy->release();
  }
  cs->release();
  return 0;
}
