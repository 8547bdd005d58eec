// The wildcard match that folder searches and file listings share (inside corekit).
#pragma once
#include <unicode/unistr.h>

namespace corekit {

// Matches `text` against `mask`, where '*' takes any run (also an empty one) and every other
// mask character takes one text character when `single(maskIndex, textIndex)` says so. A star
// that fails is retried one character further on, so the match takes time proportional to the
// text times the mask at worst.
template <class Single>
bool wildcardMatch(const icu::UnicodeString& text, const icu::UnicodeString& mask, Single single) {
  const int32_t n = text.length(), m = mask.length();
  int32_t t = 0, k = 0, star = -1, resume = 0;
  while (t < n) {
    if (k < m && mask[k] == u'*') {
      star = k++;
      resume = t;
    } else if (k < m && single(k, t)) {
      ++k;
      ++t;
    } else if (star >= 0) {
      k = star + 1;
      t = ++resume;
    } else {
      return false;
    }
  }
  while (k < m && mask[k] == u'*') ++k;
  return k == m;
}

}  // namespace corekit
