// Walking the point collections of a geometry: the one multipoint, each path of a polyline,
// each ring of a polygon.
#pragma once
#include <functional>

class IVemGeometry;
class IVemPointCollection;

namespace coordsys {

// Calls `visit` with every point collection of a multipoint, polyline or polygon (null for a
// part without points); other geometries have none.
void forEachPointCollection(const IVemGeometry* geometry, const std::function<void(IVemPointCollection*)>& visit);

}  // namespace coordsys
