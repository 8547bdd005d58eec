// The engine's text hooks over ICU: the collator of the default locale for comparisons, a
// matcher of the request language's patterns, and locale upper-casing, all through the
// current code page.
#include "dbfaccess/DbfTextHooks.h"

#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include "CodePageText.h"
#include "xbase/XBase.h"

namespace dbfaccess {

namespace {

std::atomic<const char*> g_codePage{nullptr};
// The process collator, created once; each thread compares with its own copy, because a
// collator is not to be used by several threads at once.
std::unique_ptr<icu::Collator> g_collator;

icu::Collator* threadCollator() {
  thread_local std::unique_ptr<icu::Collator> copy;
  if (!copy) {
    installTextHooks();
    if (g_collator) copy.reset(g_collator->clone());
  }
  return copy.get();
}

int hookKeys(const void* left, const void* right, unsigned length) { return compareKeys(left, right, length); }
int hookTexts(const char* left, unsigned leftLength, const char* right, unsigned rightLength) {
  return compareTexts(left, leftLength, right, rightLength);
}
int hookPattern(const char* text, const char* pattern) { return matchPattern(text, pattern); }
void hookUpper(char* text) { upperText(text); }

void codePoints(const icu::UnicodeString& text, std::vector<UChar32>& out) {
  out.clear();
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) out.push_back(text.char32At(i));
}

bool matchesOne(UChar32 patternChar, UChar32 textChar) {
  if (patternChar == '?') return true;
  if (patternChar == '#') return u_isdigit(textChar) != 0;
  return patternChar == textChar;
}

}  // namespace

void installTextHooks() {
  static std::once_flag once;
  std::call_once(once, [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getDefault(), status));
    if (U_SUCCESS(status)) g_collator = std::move(collator);
    XbSetTextHooks(hookKeys, hookTexts, hookPattern, hookUpper);
  });
}

void setCurrentCodePage(const char* codePage) { g_codePage = codePage; }

const char* currentCodePage() { return g_codePage.load(); }

int compareTexts(const char* left, unsigned leftLength, const char* right, unsigned rightLength) {
  // Kept per thread so that their buffers are reused: the engine calls this for every record.
  thread_local icu::UnicodeString a, b;
  toUnicode(left, static_cast<int32_t>(leftLength), currentCodePage(), a);
  toUnicode(right, static_cast<int32_t>(rightLength), currentCodePage(), b);
  a.trim();
  b.trim();
  icu::Collator* collator = threadCollator();
  if (!collator) return a.compare(b);
  UErrorCode status = U_ZERO_ERROR;
  return collator->compare(a, b, status);
}

int compareKeys(const void* left, const void* right, unsigned length) {
  return compareTexts(static_cast<const char*>(left), length, static_cast<const char*>(right), length);
}

int matchPattern(const char* text, const char* pattern) {
  // Kept per thread so that their buffers are reused: the engine calls this for every record.
  thread_local icu::UnicodeString textU, patternU;
  thread_local std::vector<UChar32> t, p;
  toUnicode(text, static_cast<int32_t>(std::strlen(text)), currentCodePage(), textU);
  toUnicode(pattern, static_cast<int32_t>(std::strlen(pattern)), currentCodePage(), patternU);
  codePoints(textU, t);
  codePoints(patternU, p);
  // A run wildcard matches the shortest run first; on a later mismatch only the latest run
  // grows, which finds a match whenever one exists in time proportional to the two lengths'
  // product, whatever the pattern.
  size_t ti = 0, pi = 0;
  size_t runPattern = std::string::npos, runText = 0;
  while (ti < t.size()) {
    if (pi < p.size() && (p[pi] == '%' || p[pi] == '*')) {
      runPattern = pi++;
      runText = ti;
    } else if (pi < p.size() && matchesOne(p[pi], t[ti])) {
      ++pi;
      ++ti;
    } else if (runPattern != std::string::npos) {
      pi = runPattern + 1;
      ti = ++runText;
    } else {
      return 0;
    }
  }
  while (pi < p.size() && (p[pi] == '%' || p[pi] == '*')) ++pi;
  return pi == p.size() ? 1 : 0;
}

void upperText(char* text) {
  size_t length = std::strlen(text);
  if (length == 0) return;
  const char* codePage = currentCodePage();
  thread_local icu::UnicodeString unicode;
  thread_local std::string bytes;
  bool cut = true;
  // A multi-byte character cut at the end is dropped a byte at a time.
  while (length > 0) {
    if (!toUnicode(text, static_cast<int32_t>(length), codePage, unicode, &cut)) return;
    if (!cut) break;
    --length;
  }
  if (length == 0) {
    text[0] = '\0';
    return;
  }
  unicode.trim();
  unicode.toUpper(icu::Locale::getDefault());
  if (!fromUnicode(unicode, codePage, bytes)) return;
  const size_t copied = std::min(bytes.size(), length);
  std::memcpy(text, bytes.data(), copied);
  text[copied] = '\0';
}

}  // namespace dbfaccess
