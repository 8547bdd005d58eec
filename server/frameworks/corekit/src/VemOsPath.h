// The form of a path the operating system is given: UTF-8 with '/' separators.
#pragma once
#include <string>

#include "corekit/CVemUString.h"

namespace vemos {

// Paths come in with '/' or '\' separators; the system is always given '/'.
inline std::string osPath(const icu::UnicodeString& path) {
  std::string out;
  path.toUTF8String(out);
  for (char& c : out)
    if (c == '\\') c = '/';
  return out;
}

// A UTF-8 path taken through the text type, as every 8-bit path function does:
// text that is not valid UTF-8 becomes the empty path.
inline CVemUString fromUtf8(const char* path) {
  CVemUString wide;
  wide.setUTF8String(path);
  return wide;
}

}  // namespace vemos
