// Walking the pieces of a list text (colours, number pairs, coordinates, field names) one
// by one, without gathering them first: a list of a few megabytes would otherwise become
// millions of string objects at once.
#pragma once
#include <unicode/unistr.h>

#include <cstdint>

#include "corekit/CVemUString.h"

namespace kxl {

// Calls `visit(start, end)` for each run of one or more characters of `text` between
// characters for which `isSeparator` holds, in order, until `visit` returns false.
template <class IsSeparator, class Visit>
void forEachRun(const icu::UnicodeString& text, IsSeparator isSeparator, Visit visit) {
  const int32_t length = text.length();
  int32_t start = 0;
  for (int32_t i = 0; i <= length; ++i) {
    if (i < length && !isSeparator(text.charAt(i))) continue;
    if (i > start && !visit(start, i)) return;
    start = i + 1;
  }
}

// The pieces CVemUString::parse gives, one by one: each run between separators trimmed of
// white space (so a run of blanks gives an empty piece). `visit(piece)` returns false to stop.
template <class IsSeparator, class Visit>
void forEachTrimmedPiece(const icu::UnicodeString& text, IsSeparator isSeparator, Visit visit) {
  forEachRun(text, isSeparator, [&text, &visit](int32_t start, int32_t end) {
    CVemUString piece(text.tempSubStringBetween(start, end));
    piece.trim();
    return visit(piece);
  });
}

}  // namespace kxl
