// CKxlRefusal: the refused attribute, text and reason of one request.
#include "requestparser/CKxlRefusal.h"

void* CKxlRefusal::queryInterface(long id) {
  if (id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemObject*>(this);
}

void CKxlRefusal::set(const CVemUString& attribute, const CVemUString& text, const CVemUString& reason) {
  m_attribute = attribute;
  m_text = text;
  m_reason = reason;
}
