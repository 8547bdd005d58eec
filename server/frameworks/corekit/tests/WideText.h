// The corekit tests' way to write a CVemUString from a UTF-8 literal (a file name with accents,
// a mask), read as UTF-8 whatever the process's code page.
#pragma once
#include <string>

#include "corekit/CVemUString.h"

inline CVemUString wide(const std::string& utf8) {
  CVemUString s;
  s.setUTF8String(utf8.c_str());
  return s;
}
