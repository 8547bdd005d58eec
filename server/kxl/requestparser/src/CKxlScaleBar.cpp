// CKxlScaleBar: reading and writing the acetate SCALEBAR object.
#include "requestparser/CKxlScaleBar.h"

#include "KxlAcetateCoords.h"
#include "KxlValueChecks.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"

namespace {

// The attributes in member order; texts marked `asRead` are written as read, the others
// through the formatter of the call.
const struct {
  const UChar* name;
  long type;
  bool asRead;
} kAttributes[CKxlScaleBar::kValueCount] = {
    {u"barwidth", KXL_TYPE_INT, false},
    {u"fontsize", KXL_TYPE_INT, false},
    {u"bartransparency", KXL_TYPE_DOUBLE, false},
    {u"texttransparency", KXL_TYPE_DOUBLE, false},
    {u"antialiasing", KXL_TYPE_BOOL, false},
    {u"outline", KXL_TYPE_COLOR, false},
    {u"fontcolor", KXL_TYPE_COLOR, false},
    {u"barcolor", KXL_TYPE_COLOR, false},
    {u"font", KXL_TYPE_STRING, true},
    {u"fontstyle", KXL_TYPE_STRING, true},
    {u"mapunits", KXL_TYPE_STRING, true},
    {u"scaleunits", KXL_TYPE_STRING, true},
    {u"distance", KXL_TYPE_DOUBLE, false},
    {u"screenlength", KXL_TYPE_INT, false},
    {u"precision", KXL_TYPE_INT, false},
    {u"round", KXL_TYPE_DOUBLE, false},
    {u"overlap", KXL_TYPE_BOOL, false},
    {u"mode", KXL_TYPE_STRING, false},
};

}  // namespace

CKxlScaleBar::CKxlScaleBar(const CKxlParseContext* context) : CKxlElement(context) {
  for (CKxlValue& value : m_values) value.setFormatter(m_context.borrowFormatter());
}

int CKxlScaleBar::read(const kxl::Node* element) {
  storeTagName(element);
  CVemPt point;
  if (readAcetatePoint(element, m_context, point) != KxlCoordsResult::Read) return KXL_ACETATE_SCALEBAR_COORDNOTFOUND;
  m_geometry = makeOnePointGeometry(point);
  if (!m_geometry) return KXL_FAILURE;  // out of memory
  // Every integer of SCALEBAR is a size in pixels or points, or a number of digits.
  for (int i = 0; i < kValueCount; ++i) {
    readAttribute(element, kAttributes[i].name, m_values[i], kAttributes[i].type);
    if (kAttributes[i].type == KXL_TYPE_INT && !kxl::countAllowed(m_values[i], kxl::kSymbolSizeRange))
      return KXL_FAILURE;
  }
  return KXL_SUCCESS;
}

void CKxlScaleBar::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<SCALEBAR");
  appendAcetatePointCoords(out, m_geometry.get(), m_context);
  for (int i = 0; i < kValueCount; ++i) {
    CKxlValue& value = m_values[i];
    if (!value.isValid()) continue;
    appendKxlAttribute(out, kAttributes[i].name, kAttributes[i].asRead ? value.getString() : value.getText(formatter));
  }
  out.append(u" />\r\n");
}
