// mergeSubfields, the where-clause structure check and the filter count.
#include "dataobjects/VemQueryFunctions.h"

#include "corekit/CVemUStringArray.h"
#include "corekit/VemRef.h"
#include "dataobjects/IVemSpatialFilter.h"

namespace {

const CVemUString kAllFields("#ALL#");

bool meansAllFields(const CVemUStringArray& names) {
  return names.getCount() == 0 || (names.getCount() == 1 && names.get(0).isEqualTo(kAllFields));
}

// Characters that some engine reads as the end of a line although the others do not.
bool isOddLineBreak(UChar c) { return c == 0x0B || c == 0x0C || c == 0x85 || c == 0x2028 || c == 0x2029; }

// A q right before a quote opens an alternative-quoted text (q'[...]', nq'[...]') in the
// engines that know that form, a number or name before it included; the others read a q
// and an ordinary text.
bool opensAlternativeQuote(const CVemUString& clause, int32_t i) {
  return i >= 1 && (clause.charAt(i - 1) == u'q' || clause.charAt(i - 1) == u'Q');
}

// Index of the quote that closes the quoted text opening at `i` ('...' or "...", a doubled
// quote standing for one), or -1 when the text stays open.
int32_t closingQuote(const CVemUString& clause, int32_t i) {
  const int32_t n = clause.length();
  const UChar quote = clause.charAt(i);
  for (int32_t j = i + 1; j < n; ++j) {
    if (clause.charAt(j) != quote) continue;
    if (j + 1 < n && clause.charAt(j + 1) == quote) {
      ++j;
      continue;
    }
    return j;
  }
  return -1;
}

// Characters that open or close structure; a part of the clause that one engine reads as
// a comment or a name and another as code must hold none of them.
bool isStructural(const CVemUString& clause, int32_t j) {
  const UChar c = clause.charAt(j);
  const UChar next = j + 1 < clause.length() ? clause.charAt(j + 1) : 0;
  return c == u'(' || c == u')' || c == u'[' || c == u'{' || c == u'\'' || c == u'"' || (c == u'-' && next == u'-') ||
         (c == u'/' && next == u'*');
}

}  // namespace

CVemUString mergeSubfields(const CVemUString& first, const CVemUString& second) {
  CVemUStringArray firstNames, secondNames;
  first.parse(static_cast<UChar>(u' '), firstNames);
  second.parse(static_cast<UChar>(u' '), secondNames);
  if (meansAllFields(firstNames)) return second;
  if (meansAllFields(secondNames)) return first;
  CVemUString merged;
  for (int i = 0; i < firstNames.getCount(); ++i) {
    const CVemUString& name = firstNames.get(i);
    if (secondNames.find(name) < 0) continue;
    merged.append(name);
    merged.append(static_cast<UChar>(u' '));
  }
  return merged;
}

int dataobjects::isWhereClauseBalanced(const CVemUString& clause) {
  const int32_t n = clause.length();
  long depth = 0;
  for (int32_t i = 0; i < n; ++i) {
    const UChar c = clause.charAt(i);
    const UChar next = i + 1 < n ? clause.charAt(i + 1) : 0;
    if (c == u'\'' && opensAlternativeQuote(clause, i)) {
      // Both readings agree only when the first apostrophe ends the text for each: it
      // follows the closing delimiter and is not doubled.
      if (i + 1 >= n) return 0;
      const UChar open = clause.charAt(i + 1);
      const UChar close = open == u'[' ? u']' : open == u'(' ? u')' : open == u'{' ? u'}' : open == u'<' ? u'>' : open;
      const int32_t j = clause.indexOf(u'\'', i + 2);
      if (j < 0 || j < i + 3 || clause.charAt(j - 1) != close) return 0;
      if (j + 1 < n && clause.charAt(j + 1) == u'\'') return 0;
      i = j;
    } else if (c == u'\'' || c == u'"') {
      const int32_t j = closingQuote(clause, i);
      if (j < 0) return 0;
      i = j;
    } else if (c == u'-' && next == u'-') {
      // A line comment would swallow the ")" written after the clause unless a line ends it.
      // Engines differ on a carriage return alone and on the rarer line breaks, so only
      // "\n" or "\r\n" may end it.
      int32_t j = i + 2;
      while (j < n && clause.charAt(j) != u'\n' && clause.charAt(j) != u'\r') {
        if (isOddLineBreak(clause.charAt(j))) return 0;
        ++j;
      }
      if (j >= n) return 0;
      if (clause.charAt(j) == u'\r' && (j + 1 >= n || clause.charAt(j + 1) != u'\n')) return 0;
      i = j;
    } else if (c == u'/' && next == u'*') {
      // Some engines nest block comments: a "/*" inside one would keep it open past the
      // "*/" that ends it here, so such a comment is refused.
      int32_t j = i + 2;
      while (j + 1 < n && !(clause.charAt(j) == u'*' && clause.charAt(j + 1) == u'/')) {
        if (clause.charAt(j) == u'/' && clause.charAt(j + 1) == u'*') return 0;
        ++j;
      }
      if (j + 1 >= n) return 0;
      i = j + 1;
    } else if (c == u'[') {
      // A bracketed name in one engine, a subscript in others: its inside must read the
      // same either way.
      int32_t j = i + 1;
      while (j < n && clause.charAt(j) != u']') {
        if (isStructural(clause, j)) return 0;
        ++j;
      }
      if (j >= n) return 0;
      i = j;
    } else if (c == u'{') {
      // An escape ({d '2003-01-31'}, {fn UCASE(NAME)}) in most engines, a comment up to the
      // first "}" in others: what stands inside must pair its own parentheses, and its
      // quoted texts must close before that "}".
      int32_t j = i + 1;
      long inner = 0;
      while (j < n && clause.charAt(j) != u'}') {
        const UChar d = clause.charAt(j);
        if (d == u'\'' || d == u'"') {
          const int32_t close = closingQuote(clause, j);
          if (close < 0 || clause.indexOf(u'}', j) < close) return 0;
          j = close + 1;
          continue;
        }
        if (d == u'(') {
          ++inner;
        } else if (d == u')') {
          if (--inner < 0) return 0;
        } else if (isStructural(clause, j)) {
          return 0;
        }
        ++j;
      }
      if (j >= n || inner != 0) return 0;
      i = j;
    } else if (c == u'(') {
      ++depth;
    } else if (c == u')') {
      if (--depth < 0) return 0;
    }
  }
  return depth == 0 ? 1 : 0;
}

int count(IVemSpatialFilterEnum& filters) {
  int n = 0;
  for (VemRef<IVemSpatialFilter> filter(filters.next()); filter; filter.reset(filters.next())) ++n;
  filters.reset();
  return n;
}
