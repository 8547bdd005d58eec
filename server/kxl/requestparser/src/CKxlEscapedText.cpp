// Reading and writing a text attribute kept as read and escaped.
#include "requestparser/CKxlEscapedText.h"

#include "requestparser/KxlDomUtils.h"

void CKxlEscapedText::read(const xercesc::DOMElement* element, const XMLCh* name) {
  readAttribute(element, name, text, KXL_TYPE_STRING);
  readAttribute(element, name, escaped, KXL_TYPE_STRING, 1);
}

void CKxlEscapedText::appendIfSet(CVemUString& out, const UChar* name) {
  if (escaped.isValid()) appendEscapedKxlAttribute(out, name, escaped.getString());
}
