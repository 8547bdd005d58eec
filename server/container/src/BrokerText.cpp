// Text conversions of the container.
#include "requestbroker/BrokerText.h"

namespace requestbroker {

std::string utf8Text(const CVemUString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

CVemUString unicodeText(const std::string& utf8) {
  CVemUString out;
  out.setUTF8String(utf8.c_str(), static_cast<int>(utf8.size()));
  return out;
}

std::string xmlEscaped(const std::string& text) {
  CVemUString value = unicodeText(text);
  value.Escape();
  return utf8Text(value);
}

}  // namespace requestbroker
