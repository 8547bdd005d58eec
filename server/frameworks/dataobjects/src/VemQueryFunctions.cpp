// mergeSubfields, the where-clause structure check and the filter count.
#include "dataobjects/VemQueryFunctions.h"

#include "corekit/CVemUStringArray.h"
#include "dataobjects/IVemSpatialFilter.h"

namespace {

const CVemUString kAllFields("#ALL#");

bool meansAllFields(const CVemUStringArray& names) {
  return names.getCount() == 0 || (names.getCount() == 1 && names.get(0).isEqualTo(kAllFields));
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

int isWhereClauseBalanced(const CVemUString& clause) {
  const int32_t n = clause.length();
  long depth = 0;
  for (int32_t i = 0; i < n; ++i) {
    const UChar c = clause.charAt(i);
    const UChar next = i + 1 < n ? clause.charAt(i + 1) : 0;
    if (c == u'\'' || c == u'"') {
      // A quoted text ends at its quote; a doubled quote stands for one and goes on.
      int32_t j = i + 1;
      for (;; ++j) {
        if (j >= n) return 0;
        if (clause.charAt(j) != c) continue;
        if (j + 1 < n && clause.charAt(j + 1) == c) {
          ++j;
          continue;
        }
        break;
      }
      i = j;
    } else if (c == u'-' && next == u'-') {
      // A line comment would swallow the ")" written after the clause unless a line ends it.
      int32_t j = i + 2;
      while (j < n && clause.charAt(j) != u'\n' && clause.charAt(j) != u'\r') ++j;
      if (j >= n) return 0;
      i = j;
    } else if (c == u'/' && next == u'*') {
      int32_t j = i + 2;
      while (j + 1 < n && !(clause.charAt(j) == u'*' && clause.charAt(j + 1) == u'/')) ++j;
      if (j + 1 >= n) return 0;
      i = j + 1;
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
  while (IVemSpatialFilter* filter = filters.next()) {
    filter->release();
    ++n;
  }
  filters.reset();
  return n;
}
