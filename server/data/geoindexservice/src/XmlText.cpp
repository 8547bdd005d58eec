// Attribute texts of the descriptor's elements as the frameworks' strings.
#include "XmlText.h"

namespace geoindexservice {

CVemUString attributeText(const XERCES_CPP_NAMESPACE::DOMElement* element, const char16_t* name) {
  const XMLCh* value = element->getAttribute(name);
  return value ? CVemUString(1, value, -1) : CVemUString();
}

CVemString attributeBytes(const XERCES_CPP_NAMESPACE::DOMElement* element, const char16_t* name) {
  return CVemString(attributeText(element, name));
}

}  // namespace geoindexservice
