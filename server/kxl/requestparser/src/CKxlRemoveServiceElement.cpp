// CKxlRemoveServiceElement: reading and writing REMOVESERVICE.
#include "requestparser/CKxlRemoveServiceElement.h"

int CKxlRemoveServiceElement::read(const kxl::Node* element) {
  readAttribute(element, u"name", m_name, KXL_TYPE_STRING);
  if (!m_name.isValid()) return KXL_REMOVESERVICE_NAMENOTFOUND;
  storeTagName(element);
  return KXL_SUCCESS;
}

// The name is written also when it is missing, so the text shows what was asked.
void CKxlRemoveServiceElement::appendKxl(CVemUString& out, CFormatter*) {
  out.append(u"<REMOVESERVICE");
  appendKxlAttribute(out, u"name", m_name.getString());
  out.append(u" />\r\n");
}
