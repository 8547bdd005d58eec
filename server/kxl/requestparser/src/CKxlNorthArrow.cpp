// CKxlNorthArrow: reading and writing the acetate NORTHARROW object.
#include "requestparser/CKxlNorthArrow.h"

#include "KxlAcetateCoords.h"
#include "KxlValueChecks.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"

int CKxlNorthArrow::read(const kxl::Node* element) {
  storeTagName(element);
  readAttribute(element, u"type", m_type, KXL_TYPE_INT);
  if (!m_type.isValid()) return KXL_ACETATE_NORTHARROW_TYPENOTFOUND;
  readAttribute(element, u"shadow", m_shadow, KXL_TYPE_COLOR);
  readAttribute(element, u"size", m_size, KXL_TYPE_INT);
  if (!kxl::countAllowed(m_size, kxl::kSymbolSizeRange)) return KXL_FAILURE;
  readAttribute(element, u"angle", m_angle, KXL_TYPE_DOUBLE);
  readAttribute(element, u"transparency", m_transparency, KXL_TYPE_DOUBLE);
  readAttribute(element, u"antialiasing", m_antialiasing, KXL_TYPE_BOOL);
  readAttribute(element, u"outline", m_outline, KXL_TYPE_COLOR);
  readAttribute(element, u"overlap", m_overlap, KXL_TYPE_BOOL);
  CVemPt point;
  if (readAcetatePoint(element, m_context, point) != KxlCoordsResult::Read) return KXL_ACETATE_NORTHARROW_COORDNOTFOUND;
  m_geometry = makeOnePointGeometry(point);
  return m_geometry ? KXL_SUCCESS : KXL_FAILURE;  // KXL_FAILURE: out of memory
}

void CKxlNorthArrow::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<NORTHARROW");
  appendKxlAttribute(out, u"type", m_type.getText(formatter));
  appendAcetatePointCoords(out, m_geometry.get(), m_context);
  const struct {
    const UChar* name;
    CKxlValue& value;
  } optional[] = {{u"shadow", m_shadow},
                  {u"size", m_size},
                  {u"angle", m_angle},
                  {u"transparency", m_transparency},
                  {u"antialiasing", m_antialiasing},
                  {u"outline", m_outline},
                  {u"overlap", m_overlap}};
  for (const auto& attribute : optional)
    if (attribute.value.isValid()) appendKxlAttribute(out, attribute.name, attribute.value.getText(formatter));
  out.append(u" />\r\n");
}
