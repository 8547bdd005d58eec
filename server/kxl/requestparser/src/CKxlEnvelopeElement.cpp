// CKxlEnvelopeElement: reading and writing the ENVELOPE element.
#include "requestparser/CKxlEnvelopeElement.h"

#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"

void* CKxlEnvelopeElement::queryInterface(long id) {
  if (id == IID_IKxlGeometryElement) {
    addRef();
    return static_cast<IKxlGeometryElement*>(this);
  }
  return answerInterface(id, IID_IKxlEnvelope);
}

int CKxlEnvelopeElement::read(const kxl::Node* element) {
  storeTagName(element);
  readAttribute(element, u"minx", m_minX, KXL_TYPE_DOUBLE);
  if (!m_minX.isValid()) return KXL_ENVELOPE_MINXNOTFOUND;
  readAttribute(element, u"miny", m_minY, KXL_TYPE_DOUBLE);
  if (!m_minY.isValid()) return KXL_ENVELOPE_MINYNOTFOUND;
  readAttribute(element, u"maxx", m_maxX, KXL_TYPE_DOUBLE);
  if (!m_maxX.isValid()) return KXL_ENVELOPE_MAXXNOTFOUND;
  readAttribute(element, u"maxy", m_maxY, KXL_TYPE_DOUBLE);
  if (!m_maxY.isValid()) return KXL_ENVELOPE_MAXYNOTFOUND;
  if (!m_envelope) return KXL_FAILURE;  // out of memory
  m_envelope->set(m_minX.getDouble(), m_minY.getDouble(), m_maxX.getDouble(), m_maxY.getDouble());
  readAttribute(element, u"name", m_name, KXL_TYPE_STRING);
  readAttribute(element, u"reaspect", m_reaspect, KXL_TYPE_BOOL);
  return KXL_SUCCESS;
}

void CKxlEnvelopeElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<ENVELOPE");
  appendKxlAttribute(out, u"minx", m_minX.getText(formatter));
  appendKxlAttribute(out, u"miny", m_minY.getText(formatter));
  appendKxlAttribute(out, u"maxx", m_maxX.getText(formatter));
  appendKxlAttribute(out, u"maxy", m_maxY.getText(formatter));
  if (m_name.isValid()) appendKxlAttribute(out, u"name", m_name.getString());
  if (m_reaspect.isValid()) appendKxlAttribute(out, u"reaspect", m_reaspect.getText(formatter));
  out.append(u" />\r\n");
}
