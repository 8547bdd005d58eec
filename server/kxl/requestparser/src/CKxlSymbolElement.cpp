// Writing one attribute of an element that has no attribute table.
#include "requestparser/CKxlSymbolElement.h"

#include "requestparser/KxlDomUtils.h"

void appendSetValue(CVemUString& out, const UChar* name, CKxlValue& value, CFormatter* formatter) {
  if (value.isValid()) appendKxlAttribute(out, name, value.getText(formatter));
}
