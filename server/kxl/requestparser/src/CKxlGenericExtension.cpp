// CKxlGenericExtension: keeping an EXTENSION of another type as text.
#include "requestparser/CKxlGenericExtension.h"

#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"

void* CKxlGenericExtension::queryInterface(long id) {
  if (id == IID_IKxlExtension) {
    addRef();
    return static_cast<IKxlExtension*>(this);
  }
  return answerInterface(id, IID_IKxlGenericExtension);
}

int CKxlGenericExtension::read(const kxl::Node* element) {
  readAttribute(element, u"type", m_type, KXL_TYPE_STRING);
  if (!m_type.isValid()) return KXL_EXTENSION_TYPENOTFOUND;
  storeTagName(element);
  m_text.remove();
  m_text.append(u' ');
  appendNode(m_text, element);
  return KXL_SUCCESS;
}

void CKxlGenericExtension::appendKxl(CVemUString& out, CFormatter*) {
  out.append(m_text);
  out.append(u"\r\n");
}
