// Reading and writing the coordinate-system elements.
#include "requestparser/CKxlCoordSysElement.h"

#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

int CKxlCoordSysElement::read(const kxl::Node* element) {
  storeTagName(element);
  readAttribute(element, u"string", m_string, KXL_TYPE_STRING);
  if (!m_string.isValid()) readAttribute(element, u"id", m_id, KXL_TYPE_INT);
  readAttribute(element, u"datumtransformstring", m_datumTransformString, KXL_TYPE_STRING);
  if (!m_datumTransformString.isValid()) readAttribute(element, u"datumtransformid", m_datumTransformId, KXL_TYPE_INT);
  if (m_id.isValid() || m_string.isValid() || m_datumTransformId.isValid() || m_datumTransformString.isValid())
    return KXL_SUCCESS;
  return KXL_COORDSYS_INCORRECT;
}

void CKxlCoordSysElement::appendKxl(CVemUString& out, CFormatter*) {
  out.append(u'<');
  out.append(*m_tagName);
  if (m_id.isValid()) appendKxlAttribute(out, u"id", m_id.getString());
  if (m_string.isValid()) appendKxlAttribute(out, u"string", m_string.getString());
  if (m_datumTransformId.isValid()) appendKxlAttribute(out, u"datumtransformid", m_datumTransformId.getString());
  if (m_datumTransformString.isValid())
    appendKxlAttribute(out, u"datumtransformstring", m_datumTransformString.getString());
  out.append(u" />\r\n");
}

int createCoordSysElement(const kxl::Node* element, const CKxlParseContext* context, IKxlObject*& out) {
  auto* coordSys = new CKxlCoordSysElement(context);
  out = coordSys;
  if (!coordSys) return KXL_FAILURE;  // out of memory
  return coordSys->read(element);
}
