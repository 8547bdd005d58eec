// Fuzzes the merge of field lists and where clauses: the input is split at its first NUL into
// the two queries' texts. A merge must never crash and never drop a clause: both stand as
// written in "(A) AND (B)", each followed by a line break when it is outside the forms
// WhereClause accepts, and when both are in those forms the merged clause reads as their
// conjunction, so neither part reaches into the other.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "corekit/VemRef.h"
#include "dataobjects/CVemQueryImpl.h"
#include "dataobjects/VemQueryFunctions.h"
#include "dataobjects/WhereClause.h"

using dataobjects::WhereClause;
using dataobjects::WhereFault;

namespace {

CVemUString textOf(const uint8_t* data, size_t size) {
  return CVemUString(
      icu::UnicodeString::fromUTF8(icu::StringPiece(reinterpret_cast<const char*>(data), static_cast<int32_t>(size))));
}

CVemUString canonicalText(const WhereClause& clause) {
  CVemUString text;
  clause.write(text);
  return text;
}

// Reads `text` into `clause`; a text that nests one level too deep for the reader once wrapped
// in parentheses is the only acceptable refusal.
bool readWrapped(WhereClause& clause, const CVemUString& text) {
  if (clause.read(text)) return true;
  if (clause.refusal().fault != WhereFault::TooDeep) std::abort();
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const uint8_t* split = static_cast<const uint8_t*>(std::memchr(data, 0, size));
  const size_t firstSize = split ? static_cast<size_t>(split - data) : size;
  const CVemUString first = textOf(data, firstSize);
  const CVemUString second = split ? textOf(split + 1, size - firstSize - 1) : CVemUString();

  CVemUString fields = mergeSubfields(first, second);
  if (fields.length() > first.length() + second.length()) std::abort();

  const CVemUString empty;
  VemRef<CVemQueryImpl> own(new CVemQueryImpl(first, first, empty));
  VemRef<CVemQueryImpl> other(new CVemQueryImpl(second, second, empty));
  own->merge(other.get());
  const CVemUString& merged = own->getWhereClause();
  if (second.length() == 0) {
    if (merged != first) std::abort();
    return 0;
  }
  if (first.length() == 0) {
    if (merged != second) std::abort();
    return 0;
  }
  WhereClause firstClause, secondClause;
  const bool firstRead = firstClause.read(first);
  const bool secondRead = secondClause.read(second);
  CVemUString expected("(");
  expected.append(first);
  if (!firstRead) expected.append(u'\n');
  expected.append(u") AND (", -1).append(second);
  if (!secondRead) expected.append(u'\n');
  expected.append(u')');
  if (merged != expected) std::abort();
  if (firstRead && secondRead) {
    CVemUString conjunction("(");
    conjunction.append(canonicalText(firstClause)).append(u") AND (", -1).append(canonicalText(secondClause));
    conjunction.append(u')');
    WhereClause mergedClause, conjunctionClause;
    const bool mergedRead = readWrapped(mergedClause, merged);
    if (readWrapped(conjunctionClause, conjunction) != mergedRead) std::abort();
    if (mergedRead && !mergedClause.sameTree(conjunctionClause)) std::abort();
  }
  return 0;
}
