// The attribute writers shared by the symbol elements and the elements that hold them.
#include "requestparser/CKxlSymbolElement.h"

#include "requestparser/KxlDomUtils.h"

void appendSetValue(CVemUString& out, const UChar* name, CKxlValue& value, CFormatter* formatter) {
  if (value.isValid()) appendKxlAttribute(out, name, value.getText(formatter));
}

void appendValueAlways(CVemUString& out, const UChar* name, CKxlValue& value, CFormatter* formatter) {
  appendKxlAttribute(out, name, value.isValid() ? value.getText(formatter) : CVemUString());
}
