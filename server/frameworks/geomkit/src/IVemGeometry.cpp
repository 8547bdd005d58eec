// The single copy of the geometry interfaces' tables: their destructors and the isA
// answer that each interface supplies for every object behind it.
#include "geomkit/IVemGeometry.h"

#include "geomkit/IVemPointApplicator.h"

IVemEnvelope::~IVemEnvelope() = default;
IVemPoint::~IVemPoint() = default;
IVemPointCollection::~IVemPointCollection() = default;
IVemPathCollection::~IVemPathCollection() = default;
IVemRingCollection::~IVemRingCollection() = default;
IVemGeometry::~IVemGeometry() = default;
IVemFeatureGeometry::~IVemFeatureGeometry() = default;
IVemMultiPoint::~IVemMultiPoint() = default;
IVemPolyline::~IVemPolyline() = default;
IVemPolygon::~IVemPolygon() = default;
IVemCurve::~IVemCurve() = default;
IVemPath::~IVemPath() = default;
IVemRing::~IVemRing() = default;
IVemPointApplicator::~IVemPointApplicator() = default;

IVemGeometry::Type IVemGeometry::isA() const { return TypeGeometry; }
IVemGeometry::Type IVemMultiPoint::isA() const { return TypeMultiPoint; }
IVemGeometry::Type IVemPolyline::isA() const { return TypePolyline; }
IVemGeometry::Type IVemPolygon::isA() const { return TypePolygon; }
