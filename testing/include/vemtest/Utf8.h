// UTF-8 copies of ICU texts, for comparing what the libraries give with plain literals.
#pragma once
#include <unicode/unistr.h>

#include <string>

namespace vemtest {

inline std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace vemtest
