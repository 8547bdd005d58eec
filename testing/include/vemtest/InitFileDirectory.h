// A temporary folder of projection init files, for the data-home tests of the projection
// engine and of the coordinate systems over it.
#pragma once
#include "vemtest/TempDir.h"

namespace vemtest {

// Each file added defines the system <key> as a Mercator on the given meridian, so a test can
// tell which folder a system was read from by its central meridian.
class InitFileDirectory : public TempDir {
 public:
  void add(const char* name, int meridian) const;
};

}  // namespace vemtest
