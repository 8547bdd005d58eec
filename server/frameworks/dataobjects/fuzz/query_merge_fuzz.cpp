// Fuzzes the merge of field lists and where clauses: the input is split at its first NUL into
// the layer's and the request's text. A merge must never crash, must leave a query unchanged
// when it refuses, and a clause it writes must itself pass the structure check, so a request
// clause can never end the parentheses the merge puts around it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "corekit/VemRef.h"
#include "dataobjects/CVemQueryImpl.h"
#include "dataobjects/VemQueryFunctions.h"

namespace {

CVemUString textOf(const uint8_t* data, size_t size) {
  return CVemUString(
      icu::UnicodeString::fromUTF8(icu::StringPiece(reinterpret_cast<const char*>(data), static_cast<int32_t>(size))));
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
  const bool refuse = second.length() > 0 && (!dataobjects::isWhereClauseBalanced(second) ||
                                              (first.length() > 0 && !dataobjects::isWhereClauseBalanced(first)));
  if (refuse) {
    if (layer->getWhereClause() != first || layer->getSubFields() != first) std::abort();
  } else if (first.length() > 0 && second.length() > 0) {
    if (layer->getWhereClause() != CVemUString("(") + first + ") AND (" + second + ")") std::abort();
    if (!dataobjects::isWhereClauseBalanced(layer->getWhereClause())) std::abort();
  }
  return 0;
}
