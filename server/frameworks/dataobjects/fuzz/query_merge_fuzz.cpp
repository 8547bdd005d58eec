// Fuzzes the merge of field lists and where clauses: the input is split at its first NUL into
// the layer's and the request's text. A merge must never crash, refuses exactly the request
// clauses that WhereClause refuses and then leaves the query unchanged; otherwise the request
// clause enters in its canonical text after the layer's clause as written (followed by a line
// break when that is outside the accepted forms), and when both are in the accepted forms the
// merged clause reads as the conjunction of the two, so the request's part never reaches
// into the layer's.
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
  VemRef<CVemQueryImpl> layer(new CVemQueryImpl(first, first, empty));
  VemRef<CVemQueryImpl> request(new CVemQueryImpl(second, second, empty));
  layer->merge(request.get());
  const CVemUString& merged = layer->getWhereClause();
  if (second.length() == 0) {
    if (merged != first) std::abort();
    return 0;
  }
  WhereClause requestClause;
  if (!requestClause.read(second)) {
    if (merged != first || layer->getSubFields() != first) std::abort();
    return 0;
  }
  const CVemUString requestText = canonicalText(requestClause);
  if (first.length() == 0) {
    if (merged != requestText) std::abort();
    return 0;
  }
  WhereClause layerClause;
  const bool layerRead = layerClause.read(first);
  CVemUString expected("(");
  expected.append(first);
  if (!layerRead) expected.append(u'\n');
  expected.append(u") AND (", -1).append(requestText).append(u')');
  if (merged != expected) std::abort();
  if (layerRead) {
    CVemUString conjunction("(");
    conjunction.append(canonicalText(layerClause)).append(u") AND (", -1).append(requestText).append(u')');
    WhereClause mergedClause, conjunctionClause;
    const bool mergedRead = readWrapped(mergedClause, merged);
    if (readWrapped(conjunctionClause, conjunction) != mergedRead) std::abort();
    if (mergedRead && !mergedClause.sameTree(conjunctionClause)) std::abort();
  }
  return 0;
}
