// Reading the `coords` text of the acetate objects into points and writing points back
// as such a text, with the coordinate and tuple separators of the request.
#pragma once
#include "requestparser/KxlDocument.h"

#include <vector>

#include "corekit/CVemUString.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemMultiPointImpl.h"
#include "geomkit/CVemPt.h"
#include "requestparser/CKxlParseContext.h"

enum class KxlCoordsResult {
  Read,       // the points were read
  Missing,    // no coordinate text
  Incorrect,  // a point with fewer than two numbers; a list without coordinate separator
  NoPieces,   // a list with separators only
  OddPieces,  // a list whose numbers do not pair up
};

// The position of a point object: `coords`, or `coord` when there is no `coords`
// attribute, split at the coordinate separator; the first two numbers are x and y.
KxlCoordsResult readAcetatePoint(const kxl::Node* element, const CKxlParseContext& context, CVemPt& point);
// The points of a line or polygon: `coords` split at both separators alike, taken in pairs.
KxlCoordsResult readAcetatePointList(const kxl::Node* element, const CKxlParseContext& context,
                                     std::vector<CVemPt>& points);

// A new multipoint of the one point, or null when out of memory.
VemRef<CVemMultiPointImpl> makeOnePointGeometry(const CVemPt& point);

// Appends ` coords="x<cs>y"` for the first point of `geometry`, or "error" for both
// numbers when there is none; numbers in the context's own number format.
void appendAcetatePointCoords(CVemUString& out, IVemMultiPoint* geometry, const CKxlParseContext& context);
// Appends ` coords="..."` for every point of `points`, the tuple separator before each
// point but the first.
void appendAcetatePointListCoords(CVemUString& out, IVemPointCollection* points, const CKxlParseContext& context);
