// A temporary folder of projection init files.
#include "vemtest/InitFileDirectory.h"

namespace vemtest {

void InitFileDirectory::add(const char* name, int meridian) const {
  writeFile(*this / name,
            "<key> +proj=merc +lon_0=" + std::to_string(meridian) + " +datum=WGS84 +units=m +no_defs <>\n");
}

}  // namespace vemtest
