// The data home and object-edit home become PROJ search paths through their callbacks.
#include "CartomathTestSupport.h"
#include "vemtest/InitFileDirectory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

using vemtest::InitFileDirectory;

namespace {

std::string gDataHome;
std::string gObjEditHome;
const char* dataHome() { return gDataHome.c_str(); }
const char* objEditHome() { return gObjEditHome.c_str(); }

double centralMeridianOf(const char* text) {
  CoordSysPtr cs(cartomath_coordsys_from_string(text));
  if (!cs) return -999;
  cartomath_struct_t* slots[CARTOMATH_PARAMETER_SLOTS];
  cartomath_projcs_parameters(cs.get(), slots);
  return cartomath_parameter_value(slots[CARTOMATH_PARAM_CENTRAL_MERIDIAN]);
}

TEST(DataHome, DirectoriesBecomeSearchPaths) {
  InitFileDirectory data;
  data.add("vemdata", 11);
  data.add("vemlater", 33);
  InitFileDirectory edits;
  edits.add("vemedits", 22);
  edits.add("vemeditslater", 44);
  // PROJ keeps an init file once read, so each removal is checked with a file not read before.
  const char* fromData = "+init=vemdata:key +type=crs";
  const char* fromEdits = "+init=vemedits:key +type=crs";
  EXPECT_EQ(centralMeridianOf(fromData), -999);

  gDataHome = data.path();
  cartomath_datahome_setfunc(dataHome);
  EXPECT_EQ(centralMeridianOf(fromData), 11);
  EXPECT_EQ(centralMeridianOf(fromEdits), -999);
  // The catalogue is still found with the extra path in front.
  EXPECT_TRUE(CoordSysPtr(cartomath_factory_geogcs(4326)));

  gObjEditHome = edits.path();
  cartomath_objedithome_setfunc(objEditHome);
  EXPECT_EQ(centralMeridianOf(fromEdits), 22);
  EXPECT_EQ(centralMeridianOf(fromData), 11);

  // The callback is asked again: an empty answer takes the directory away.
  gDataHome.clear();
  EXPECT_EQ(centralMeridianOf("+init=vemlater:key +type=crs"), -999);

  cartomath_datahome_setfunc(nullptr);
  cartomath_objedithome_setfunc(nullptr);
  EXPECT_EQ(centralMeridianOf("+init=vemeditslater:key +type=crs"), -999);
}

}  // namespace
