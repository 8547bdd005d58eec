// Attribute texts of the descriptor's elements as the frameworks' strings.
#pragma once
#include <xercesc/dom/DOMElement.hpp>

#include "corekit/CVemString.h"
#include "corekit/CVemUString.h"

namespace geoindexservice {

// The attribute's value; empty when the element lacks it.
CVemUString attributeText(const XERCES_CPP_NAMESPACE::DOMElement* element, const char16_t* name);
// The same in the process's 8-bit code page.
CVemString attributeBytes(const XERCES_CPP_NAMESPACE::DOMElement* element, const char16_t* name);

}  // namespace geoindexservice
