// The process-wide debug switches of the coordinate-system library, set once at start-up.
#pragma once
#include "coordsys/coordsys_export.h"

struct CsysDebugFlags {
  // Keys of the projection pipelines and the dumps.
  bool applicator = false;
  bool projection = false;
  bool coordsysinfo = false;
  bool horizon = false;
  bool horizonrings = false;
  bool horizonpts = false;
  bool polygonrings = false;
  bool polygonpts = false;
  bool geonormalize = false;
  bool feature = false;
  bool featureall = false;
  bool featurepts = false;
  // Keys of the engine layer.
  bool cartomathcoordsys = false;
  bool cartomathhorizon = false;
  bool cartomathhorizoninfo = false;
  bool cartomathhorizonpts = false;
  bool cartomathgeogtranpts = false;
  // Equal live systems share their horizons unless the key cartomathnopolyrefs is given.
  bool sharing = true;
};

namespace coordsys {

// Exported for the library's tests, which turn keys on and restore them afterwards.
COORDSYS_EXPORT CsysDebugFlags& csysDebugFlags();

}  // namespace coordsys
