// Writing the set attributes of an element in order.
#include "KxlAttributeWriting.h"

#include "requestparser/KxlDomUtils.h"

void appendSetAttributes(CVemUString& out, std::initializer_list<KxlAttribute> attributes, CFormatter* formatter) {
  for (const KxlAttribute& attribute : attributes) {
    if (!attribute.value.isValid()) continue;
    appendKxlAttribute(out, attribute.name,
                       attribute.storedText ? attribute.value.getString() : attribute.value.getText(formatter));
  }
}
