// The coordinate texts of the acetate objects: reading and writing.
#include "KxlAcetateCoords.h"

#include <cmath>

#include "corekit/CVemUStringArray.h"
#include "requestparser/KxlDomUtils.h"

namespace {

// The pieces of `text` between the separators, blank pieces dropped.
std::vector<CVemUString> splitPieces(const CVemUString& text, const CVemUString& separators) {
  CVemUStringArray parts;
  text.parse(separators, parts);
  std::vector<CVemUString> pieces;
  for (int i = 0; i < parts.getCount(); ++i)
    if (!parts[i].isEmpty()) pieces.push_back(parts[i]);
  return pieces;
}

// A piece that is no number gives 0, as the request language has always read it; so do
// NaN and the infinities, which are no position either.
double pieceValue(CVemUString piece, const CKxlParseContext& context) {
  double value = 0;
  CFormatter* formatter = context.borrowFormatter();
  if (!formatter || !formatter->str2double(piece, value) || !std::isfinite(value)) return 0;
  return value;
}

CVemUString attributeText(const xercesc::DOMElement* element, const UChar* name) {
  const XMLCh* text = element->getAttribute(name);
  return text ? CVemUString(text) : CVemUString();
}

void appendNumber(CVemUString& out, double value, const CKxlParseContext& context) {
  CVemUString text;
  if (CFormatter* formatter = context.borrowFormatter()) formatter->double2str(value, text);
  out.append(text);
}

}  // namespace

KxlCoordsResult readAcetatePoint(const xercesc::DOMElement* element, const CKxlParseContext& context, CVemPt& point) {
  const CVemUString text =
      element->hasAttribute(u"coords") ? attributeText(element, u"coords") : attributeText(element, u"coord");
  if (text.isEmpty()) return KxlCoordsResult::Missing;
  const std::vector<CVemUString> pieces = splitPieces(text, CVemUString(context.getCoordSeparator()));
  if (pieces.size() < 2) return KxlCoordsResult::Incorrect;
  point.x = pieceValue(pieces[0], context);
  point.y = pieceValue(pieces[1], context);
  return KxlCoordsResult::Read;
}

KxlCoordsResult readAcetatePointList(const xercesc::DOMElement* element, const CKxlParseContext& context,
                                     std::vector<CVemPt>& points) {
  const CVemUString text = attributeText(element, u"coords");
  if (text.isEmpty()) return KxlCoordsResult::Missing;
  if (text.indexOf(context.getCoordSeparator()) < 0) return KxlCoordsResult::Incorrect;
  CVemUString separators(context.getCoordSeparator());
  separators.append(context.getTupleSeparator());
  const std::vector<CVemUString> pieces = splitPieces(text, separators);
  if (pieces.empty()) return KxlCoordsResult::NoPieces;
  if (pieces.size() % 2 != 0) return KxlCoordsResult::OddPieces;
  points.clear();
  for (size_t i = 0; i < pieces.size(); i += 2)
    points.push_back(CVemPt{pieceValue(pieces[i], context), pieceValue(pieces[i + 1], context)});
  return KxlCoordsResult::Read;
}

VemRef<CVemMultiPointImpl> makeOnePointGeometry(const CVemPt& point) {
  CVemPt copy = point;
  return VemRef<CVemMultiPointImpl>(new CVemMultiPointImpl(&copy, 1, 0));
}

void appendAcetatePointCoords(CVemUString& out, IVemMultiPoint* geometry, const CKxlParseContext& context) {
  double x = 0, y = 0;
  bool havePoint = false;
  VemRef<IVemPointCollection> points(geometry ? geometry->getPoints() : nullptr);
  if (points) havePoint = points->getXY(0, x, y) != 0;
  CVemUString text;
  if (havePoint) {
    appendNumber(text, x, context);
    text.append(context.getCoordSeparator());
    appendNumber(text, y, context);
  } else {
    text.append(u"error");
    text.append(context.getCoordSeparator());
    text.append(u"error");
  }
  appendKxlAttribute(out, u"coords", text);
}

void appendAcetatePointListCoords(CVemUString& out, IVemPointCollection* points, const CKxlParseContext& context) {
  CVemUString text;
  const int count = points ? points->getCount() : 0;
  for (int i = 0; i < count; ++i) {
    double x = 0, y = 0;
    points->getXY(i, x, y);
    if (i > 0) text.append(context.getTupleSeparator());
    appendNumber(text, x, context);
    text.append(context.getCoordSeparator());
    appendNumber(text, y, context);
  }
  appendKxlAttribute(out, u"coords", text);
}
