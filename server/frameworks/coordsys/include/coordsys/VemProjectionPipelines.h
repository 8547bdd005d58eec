// The projection pipelines: a query envelope, a query (filter) geometry or a feature geometry
// carried from the applicator's source system to its target system, clipped to the valid areas
// of both systems and with longitudes normalised on the way through WGS84.
#pragma once
#include "coordsys/coordsys_export.h"

class IVemGeometry;
class IVemPointApplicator;

// Each returns a geometry with one reference for the caller, or null; a null input gives null.
// The input may be densified, clipped or projected in place. When either system is the null
// system or the two are equal, the input itself comes back with one more reference.

// An envelope given as a rectangle polygon: the result is one rectangle per ring of the
// projected envelope (a polygon crossing the dateline gives several).
COORDSYS_EXPORT IVemGeometry* FilterEnvelopeApplicator(IVemGeometry* envelopePolygon, IVemPointApplicator& applicator);
// A filter geometry: never lost to a failed clip; a polygon is rebuilt from its parts.
COORDSYS_EXPORT IVemGeometry* FilterGeometryApplicator(IVemGeometry* geometry, IVemPointApplicator& applicator);
// A feature read from a data source: null when nothing of it lies in the target's valid area.
COORDSYS_EXPORT IVemGeometry* FeatureGeometryApplicator(IVemGeometry* geometry, IVemPointApplicator& applicator);
