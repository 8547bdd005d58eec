// Point lists of the geometry elements: COORDS text split at the request's separators,
// POINT elements with x and y, and POINT lines written back.
#include "KxlPointList.h"

#include <cmath>

#include "KxlDescendants.h"
#include "requestparser/KxlDomUtils.h"

using kxl::Node;

namespace {

bool isSeparator(UChar ch, const CKxlParseContext& context) {
  return ch == context.getCoordSeparator() || ch == context.getTupleSeparator();
}

// The text of the COORDS element: all of its character data, so that text split into
// several nodes (a comment or CDATA section inside) is still read whole. The nodes below
// it are walked without recursion, so that elements nested deeply inside COORDS cannot
// exhaust the stack.
CVemUString coordsText(const Node* coords) {
  CVemUString text;
  const Node* node = coords->getFirstChild();
  while (node) {
    const Node::NodeType type = node->getNodeType();
    if (type == Node::TEXT_NODE || type == Node::CDATA_SECTION_NODE) {
      const XMLCh* value = node->getNodeValue();
      if (value) text.append(icu::UnicodeString(value));
    }
    if (const Node* child = node->getFirstChild()) {
      node = child;
      continue;
    }
    while (node != coords && !node->getNextSibling()) node = node->getParentNode();
    node = node == coords ? nullptr : node->getNextSibling();
  }
  return text;
}

bool readPointElement(const Node* point, CFormatter* formatter, std::vector<CVemPt>& points) {
  CVemPt p;
  if (!readPointXY(p, point, formatter)) return false;
  points.push_back(p);
  return true;
}

}  // namespace

bool readCoordsText(const CVemUString& text, const CKxlParseContext& context, std::vector<CVemPt>& points) {
  CFormatter* formatter = context.borrowFormatter();
  if (!formatter) return false;
  const int32_t length = text.length();
  double pending = 0;
  bool havePending = false;
  for (int32_t start = 0; start < length;) {
    if (isSeparator(text.charAt(start), context)) {
      ++start;
      continue;
    }
    int32_t end = start;
    while (end < length && !isSeparator(text.charAt(end), context)) ++end;
    CVemUString piece(text.tempSubStringBetween(start, end));
    start = end;
    // NaN and infinities are no coordinates: POINT elements refuse them too, so the
    // points written back for them would not read again.
    double value = 0;
    if (!formatter->str2double(piece, value) || !std::isfinite(value)) return false;
    if (havePending) {
      points.emplace_back(pending, value);
      havePending = false;
    } else {
      pending = value;
      havePending = true;
    }
  }
  return !points.empty();
}

bool readPointList(const Node* element, const CKxlParseContext& context, std::vector<CVemPt>& points) {
  const Node* coords = nullptr;
  if (findChildElement(element, "COORDS", coords))
    return readCoordsText(coordsText(static_cast<const Node*>(coords)), context, points);
  for (const Node* point : descendantsNamed(element, u"POINT"))
    if (!readPointElement(point, context.borrowFormatter(), points)) return false;
  return !points.empty();
}

bool readPathPoints(const Node* path, const CKxlParseContext& context, std::vector<CVemPt>& points) {
  const Node* coords = nullptr;
  if (findChildElement(path, "COORDS", coords))
    return readCoordsText(coordsText(static_cast<const Node*>(coords)), context, points);
  // Walked without recursion; the walk does not enter a nested PATH, whose points are
  // read as that path's own.
  const Node* node = path->getFirstChild();
  while (node) {
    const Node* child = nullptr;
    if (node->getNodeType() == Node::ELEMENT_NODE) {
      auto* element = static_cast<const Node*>(node);
      if (tagIs(element, "POINT") && !readPointElement(element, context.borrowFormatter(), points)) return false;
      if (!tagIs(element, "PATH")) child = node->getFirstChild();
    }
    if (child) {
      node = child;
      continue;
    }
    while (node != path && !node->getNextSibling()) node = node->getParentNode();
    node = node == path ? nullptr : node->getNextSibling();
  }
  return !points.empty();
}

// Only the ring's own COORDS counts: the COORDS of a HOLE inside it are the hole's.
bool readRingPoints(const Node* element, const CKxlParseContext& context, std::vector<CVemPt>& points) {
  const Node* coords = nullptr;
  if (findChildElement(element, "COORDS", coords))
    return readCoordsText(coordsText(static_cast<const Node*>(coords)), context, points);
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    if (!tagIs(child, "POINT")) continue;
    if (!readPointElement(child, context.borrowFormatter(), points)) return false;
  }
  return !points.empty();
}

CVemPt* copyPointArray(const std::vector<CVemPt>& points) {
  CVemPt* array = new CVemPt[points.size()];
  if (!array) return nullptr;
  for (size_t i = 0; i < points.size(); ++i) array[i] = points[i];
  return array;
}

void appendPointLines(CVemUString& out, IVemPointCollection* points, CFormatter* formatter) {
  if (!points) return;
  const int count = points->getCount();
  CVemUString number;
  for (int i = 0; i < count; ++i) {
    double x = 0, y = 0;
    points->getXY(i, x, y);
    out.append(u"<POINT x=\"");
    number.remove();
    if (formatter) formatter->double2str(x, number);
    out.append(number);
    out.append(u"\" y=\"");
    number.remove();
    if (formatter) formatter->double2str(y, number);
    out.append(number);
    out.append(u"\" />\r\n");
  }
}
