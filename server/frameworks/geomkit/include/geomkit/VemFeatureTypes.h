// The feature-type and spatial-relation codes that the geometry functions, the data
// objects and the data sources share. Only the numbers are fixed; any 32-bit value may
// be passed, and operations answer values they do not know as "no match".
#pragma once
#include <cstdint>

enum VemFeatureType : int32_t {
  VemFeatureTypeNone = 0,  // none of the three kinds, or several of them
  VemFeatureTypePoint = 1,
  VemFeatureTypeLine = 2,
  VemFeatureTypePolygon = 3,
};

enum VemSpatialRelationType : int32_t {
  VemSpatialRelationEnvelopeIntersection = 0,  // the envelopes intersect
  VemSpatialRelationAreaIntersection = 1,      // the shapes themselves intersect
};
