// The exact test of a shape against an axis-parallel rectangle, done on the shape's coordinate
// arrays: a window query decides each candidate without building a geometry or converting it for
// the shape library. Boundaries count: a shape touching the rectangle's edge or corner meets it.
#pragma once
#include <cstddef>
#include <vector>

#include "geomkit/CVemPt.h"
#include "shapeaccess/shapeaccess_export.h"

class IVemGeometry;

namespace shapeaccess {

struct ShapeRectangle {
  double xMin, yMin, xMax, yMax;
};

// The rectangle a filter geometry is, when it is one: a polygon of one ring whose four or five
// points (the fifth closing the ring) are the four corners of its envelope joined by axis-parallel
// edges, the envelope having a width and a height. False for anything else.
SHAPEACCESS_EXPORT bool filterRectangle(IVemGeometry* filter, ShapeRectangle& rectangle);

// Whether a point set, a line of parts or a polygon of rings meets the rectangle. `starts` holds
// `partCount` ascending indexes below `pointCount`, each part running to the next start. Points:
// one inside. Lines: a segment with a point inside. Polygons as lines, with each ring closed, or
// the rectangle inside the rings by the even-odd rule (holes respected).
SHAPEACCESS_EXPORT bool pointsMeetRectangle(const CVemPt* points, size_t pointCount, const ShapeRectangle& rectangle);
SHAPEACCESS_EXPORT bool partsMeetRectangle(const CVemPt* points, size_t pointCount, const int* starts, size_t partCount,
                                           bool polygon, const ShapeRectangle& rectangle);

// The same test on the content of a ".shp" record (starting with its shape type): 1 when the shape
// meets the rectangle, 0 when not, -1 when the content holds no readable shape (the null shape,
// another type, or counts that do not fit the content). The envelope of the points decides first
// (inside the rectangle: met; apart from it: missed); the box the record declares is not trusted.
// `scratch` keeps the points between calls.
SHAPEACCESS_EXPORT int recordMeetsRectangle(const unsigned char* content, size_t length,
                                            const ShapeRectangle& rectangle, std::vector<CVemPt>& scratch);

}  // namespace shapeaccess
