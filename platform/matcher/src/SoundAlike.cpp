// The sound-alike code of a text (the rule is stated with soundAlikeCode in Matcher.h).
#include <string>

#include "matcher/Matcher.h"

namespace matcher {

namespace {

bool isAsciiLetter(unsigned char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// The digit of a consonant; '0' for vowels and Y (they separate equal digits), 0 for H and W
// (they do not).
char digitOf(unsigned char c) {
  switch (c & ~0x20) {
    case 'B':
    case 'F':
    case 'P':
    case 'V':
      return '1';
    case 'C':
    case 'G':
    case 'J':
    case 'K':
    case 'Q':
    case 'S':
    case 'X':
    case 'Z':
      return '2';
    case 'D':
    case 'T':
      return '3';
    case 'L':
      return '4';
    case 'M':
    case 'N':
      return '5';
    case 'R':
      return '6';
    case 'H':
    case 'W':
      return 0;
    default:
      return '0';
  }
}

std::string codeOfWord(const std::string& word) {
  size_t first = 0;
  while (first < word.size() && !isAsciiLetter(static_cast<unsigned char>(word[first]))) ++first;
  if (first == word.size()) return word;  // digits only: kept as they are
  std::string code(1, static_cast<char>(word[first] & ~0x20));
  char last = digitOf(static_cast<unsigned char>(word[first]));
  for (size_t i = first + 1; i < word.size() && code.size() < 4; ++i) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    if (!isAsciiLetter(c)) continue;
    const char digit = digitOf(c);
    if (digit == 0) continue;
    if (digit != '0' && digit != last) code += digit;
    last = digit;
  }
  code.resize(4, '0');
  return code;
}

}  // namespace

std::string soundAlikeCode(const std::string& text, int maxWords) {
  std::string result;
  int words = 0;
  size_t i = 0;
  while (i < text.size() && words < maxWords) {
    while (i < text.size() && !isAsciiLetter(static_cast<unsigned char>(text[i])) &&
           !isAsciiDigit(static_cast<unsigned char>(text[i])))
      ++i;
    const size_t start = i;
    while (i < text.size() &&
           (isAsciiLetter(static_cast<unsigned char>(text[i])) || isAsciiDigit(static_cast<unsigned char>(text[i]))))
      ++i;
    if (i == start) break;
    if (!result.empty()) result += ' ';
    result += codeOfWord(text.substr(start, i - start));
    ++words;
  }
  return result;
}

}  // namespace matcher
