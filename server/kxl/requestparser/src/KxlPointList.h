// Reading the point lists of the geometry elements (COORDS text or POINT elements) and
// writing points back as POINT lines.
#pragma once
#include "requestparser/KxlDocument.h"

#include <vector>

#include "corekit/CFormatter.h"
#include "corekit/CVemUString.h"
#include "geomkit/CVemPt.h"
#include "geomkit/IVemGeometry.h"
#include "requestparser/CKxlParseContext.h"

// Splits COORDS text at either separator of `context` (runs count as one) and takes the
// pieces in pairs as x and y; an odd last piece is dropped. False when a piece is not a
// finite number or no pair is there.
bool readCoordsText(const CVemUString& text, const CKxlParseContext& context, std::vector<CVemPt>& points);

// The points of a MULTIPOINT: its COORDS child, or else every POINT below it.
bool readPointList(const kxl::Node* element, const CKxlParseContext& context, std::vector<CVemPt>& points);

// The points of a PATH: its COORDS child, or else every POINT below it except those of
// a PATH nested inside it, which are that path's own. Counted once each, nested paths
// cannot multiply the points a request gives.
bool readPathPoints(const kxl::Node* path, const CKxlParseContext& context, std::vector<CVemPt>& points);

// The points of a RING or HOLE: its own COORDS child, or else its POINT children.
bool readRingPoints(const kxl::Node* element, const CKxlParseContext& context, std::vector<CVemPt>& points);

// A new[] copy of `points` for a geometry to adopt; null when memory runs out.
CVemPt* copyPointArray(const std::vector<CVemPt>& points);

// Appends one `<POINT x="..." y="..." />` line per point of `points` (null allowed).
void appendPointLines(CVemUString& out, IVemPointCollection* points, CFormatter* formatter);
