// The coordinate texts of the acetate objects: reading and writing.
#include "KxlAcetateCoords.h"

#include <cmath>

#include "KxlTextPieces.h"
#include "requestparser/KxlDomUtils.h"

namespace {

// Calls `visit(piece)` for each piece of `text` between characters for which `isSeparator`
// holds, trimmed, blank pieces dropped, until `visit` returns false.
template <class IsSeparator, class Visit>
void forEachCoordinate(const CVemUString& text, IsSeparator isSeparator, Visit visit) {
  kxl::forEachTrimmedPiece(text, isSeparator, [&visit](CVemUString& piece) { return piece.isEmpty() || visit(piece); });
}

// A piece that is no number gives 0, as the request language has always read it; so do
// NaN and the infinities, which are no position either.
double pieceValue(CVemUString& piece, const CKxlParseContext& context) {
  double value = 0;
  CFormatter* formatter = context.borrowFormatter();
  if (!formatter || !formatter->str2double(piece, value) || !std::isfinite(value)) return 0;
  return value;
}

// A read-only alias of the attribute's text in the document: no copy of a long list.
CVemUString attributeText(const kxl::Node* element, const UChar* name) {
  const XMLCh* text = element->getAttribute(name);
  return text ? CVemUString(1, text, -1) : CVemUString();
}

void appendNumber(CVemUString& out, double value, const CKxlParseContext& context) {
  CVemUString text;
  if (CFormatter* formatter = context.borrowFormatter()) formatter->double2str(value, text);
  out.append(text);
}

}  // namespace

KxlCoordsResult readAcetatePoint(const kxl::Node* element, const CKxlParseContext& context, CVemPt& point) {
  const CVemUString text =
      element->hasAttribute(u"coords") ? attributeText(element, u"coords") : attributeText(element, u"coord");
  if (text.isEmpty()) return KxlCoordsResult::Missing;
  const UChar separator = context.getCoordSeparator();
  double numbers[2];
  int count = 0;
  forEachCoordinate(
      text, [separator](UChar ch) { return ch == separator; },
      [&](CVemUString& piece) {
        numbers[count++] = pieceValue(piece, context);
        return count < 2;
      });
  if (count < 2) return KxlCoordsResult::Incorrect;
  point.x = numbers[0];
  point.y = numbers[1];
  return KxlCoordsResult::Read;
}

KxlCoordsResult readAcetatePointList(const kxl::Node* element, const CKxlParseContext& context,
                                     std::vector<CVemPt>& points) {
  const CVemUString text = attributeText(element, u"coords");
  if (text.isEmpty()) return KxlCoordsResult::Missing;
  const UChar coordSeparator = context.getCoordSeparator(), tupleSeparator = context.getTupleSeparator();
  if (text.indexOf(coordSeparator) < 0) return KxlCoordsResult::Incorrect;
  // The pieces are taken in pairs as they come; only a list whose count is even is kept.
  std::vector<CVemPt> read;
  double x = 0;
  bool haveX = false;
  forEachCoordinate(
      text, [coordSeparator, tupleSeparator](UChar ch) { return ch == coordSeparator || ch == tupleSeparator; },
      [&](CVemUString& piece) {
        const double value = pieceValue(piece, context);
        if (haveX) read.push_back(CVemPt{x, value});
        x = value;
        haveX = !haveX;
        return true;
      });
  if (read.empty() && !haveX) return KxlCoordsResult::NoPieces;
  if (haveX) return KxlCoordsResult::OddPieces;
  points.swap(read);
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
