// CKxlGenericExtension: keeping an EXTENSION of another type as text.
#include "requestparser/CKxlGenericExtension.h"

#include "KxlExactRoom.h"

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
  CVemUString text(u' ');
  appendNode(text, element);
  // Appending leaves room for more, which the extension would keep as long as the request.
  kxl::assignExact(m_text, static_cast<const icu::UnicodeString&>(text).getBuffer(), text.length());
  return KXL_SUCCESS;
}

void CKxlGenericExtension::appendKxl(CVemUString& out, CFormatter*) {
  out.append(m_text);
  out.append(u"\r\n");
}
