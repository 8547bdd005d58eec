// The text hooks callers install, kept process-wide, and the engine's own behaviour without them:
// byte-wise comparison with trailing blanks ignored, "%"/"*"/"?" patterns and ASCII upper case.
#include "TextHooks.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "xbase/XBase.h"

namespace {

std::atomic<XbKeyCompareHook> g_keyCompare{nullptr};
std::atomic<XbCompareHook> g_compare{nullptr};
std::atomic<XbPatternHook> g_pattern{nullptr};
std::atomic<XbUpperHook> g_upper{nullptr};

size_t withoutTrailingBlanks(const char* text, size_t length) {
  while (length > 0 && text[length - 1] == ' ') --length;
  return length;
}

bool ownPattern(const char* text, const char* pattern) {
  for (;; ++text, ++pattern) {
    if (*pattern == '%' || *pattern == '*') {
      for (const char* rest = text;; ++rest) {
        if (ownPattern(rest, pattern + 1)) return true;
        if (*rest == 0) return false;
      }
    }
    if (*text == 0) return *pattern == 0;
    if (*pattern == 0) return false;
    if (*pattern != '?' && *pattern != *text) return false;
  }
}

}  // namespace

extern "C" void XbSetTextHooks(XbKeyCompareHook keyCompare, XbCompareHook compare, XbPatternHook pattern,
                               XbUpperHook upper) {
  g_keyCompare = keyCompare;
  g_compare = compare;
  g_pattern = pattern;
  g_upper = upper;
}

namespace xbase {

int compareOrdered(const char* left, size_t leftLength, const char* right, size_t rightLength, std::string& scratchA,
                   std::string& scratchB) {
  const size_t length = std::max(leftLength, rightLength);
  if (leftLength != length) {
    scratchA.assign(left, leftLength);
    scratchA.resize(length, ' ');
    left = scratchA.data();
  }
  if (rightLength != length) {
    scratchB.assign(right, rightLength);
    scratchB.resize(length, ' ');
    right = scratchB.data();
  }
  if (XbKeyCompareHook hook = g_keyCompare.load()) return hook(left, right, static_cast<unsigned>(length));
  return length == 0 ? 0 : std::memcmp(left, right, length);
}

int compareEqual(const char* left, size_t leftLength, const char* right, size_t rightLength) {
  if (XbCompareHook hook = g_compare.load()) {
    return hook(left, static_cast<unsigned>(leftLength), right, static_cast<unsigned>(rightLength));
  }
  leftLength = withoutTrailingBlanks(left, leftLength);
  rightLength = withoutTrailingBlanks(right, rightLength);
  if (leftLength != rightLength) return leftLength < rightLength ? -1 : 1;
  return leftLength == 0 ? 0 : std::memcmp(left, right, leftLength);
}

bool patternMatches(const char* text, const char* pattern) {
  if (XbPatternHook hook = g_pattern.load()) return hook(text, pattern) != 0;
  return ownPattern(text, pattern);
}

void upperCase(char* text) {
  if (XbUpperHook hook = g_upper.load()) {
    hook(text);
    return;
  }
  for (; *text; ++text) {
    if (*text >= 'a' && *text <= 'z') *text = static_cast<char>(*text - 'a' + 'A');
  }
}

}  // namespace xbase
