// CKxlText: reading and writing the acetate TEXT object.
#include "requestparser/CKxlText.h"

#include "KxlAcetateCoords.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"

int CKxlText::read(const kxl::Node* element) {
  storeTagName(element);
  readAttribute(element, u"label", m_label, KXL_TYPE_STRING);
  if (!m_label.isValid()) return KXL_ACETATE_TEXT_LABELNOTFOUND;
  CVemPt point;
  if (readAcetatePoint(element, m_context, point) != KxlCoordsResult::Read) return KXL_ACETATE_TEXT_COORDNOTFOUND;
  m_geometry = makeOnePointGeometry(point);
  if (!m_geometry) return KXL_FAILURE;  // out of memory
  const kxl::Node* child = nullptr;
  if (!findChildElement(element, "TEXTMARKERSYMBOL", child)) return KXL_ACETATE_TEXT_TEXTMARKERSYMBOLNOTFOUND;
  // TEXTMARKERSYMBOL is no tag of the symbol factory: TEXT makes it itself, and keeps it
  // whatever its read gives.
  m_symbol.reset(new CKxlTextMarkerSymbol(&m_context));
  if (!m_symbol) return KXL_FAILURE;  // out of memory
  return m_symbol->read(static_cast<const kxl::Node*>(child));
}

void CKxlText::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<TEXT");
  appendAcetatePointCoords(out, m_geometry.get(), m_context);
  appendKxlAttribute(out, u"label", m_label.getString());
  out.append(u">\r\n");
  if (m_symbol) m_symbol->appendKxl(out, formatter);
  out.append(u"</TEXT>\r\n");
}
