// Conversions between the container's 8-bit UTF-8 texts and the frameworks' Unicode
// strings, and the escaping of texts put into XML.
#pragma once
#include <string>

#include "corekit/CVemUString.h"

namespace requestbroker {

std::string utf8Text(const CVemUString& text);
CVemUString unicodeText(const std::string& utf8);
// `text` with the characters XML reserves written as entities.
std::string xmlEscaped(const std::string& text);

}  // namespace requestbroker
