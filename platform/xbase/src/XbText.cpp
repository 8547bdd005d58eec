// ASCII case-blind comparison and locale-free number reading for the engine.
#include "XbText.h"

#include <charconv>

namespace xbase {

namespace {
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

bool equalsNoCase(const char* text, const char* word, size_t length) {
  for (size_t i = 0; i < length; ++i) {
    if (text[i] == 0 || upper(text[i]) != upper(word[i])) return false;
  }
  return true;
}

bool equalsNoCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && equalsNoCase(a.c_str(), b.c_str(), a.size());
}

double parseNumberText(const char* text, size_t length) {
  const char* end = text + length;
  while (text < end && *text == ' ') ++text;
  if (text < end && *text == '+') ++text;
  double value = 0;
  if (std::from_chars(text, end, value).ec != std::errc()) return 0;
  return value;
}

}  // namespace xbase
