// Fuzzes the where-clause reader and the checks of a query's name lists on any text: a text is
// read or refused without a crash; a refusal names a fault and a position inside the text and
// leaves the clause empty; an accepted clause's canonical text reads to the same tree and
// writes to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "dataobjects/QueryNameLists.h"
#include "dataobjects/WhereClause.h"

using dataobjects::WhereClause;
using dataobjects::WhereFault;
using dataobjects::WhereRefusal;

namespace {

void checkRefusal(const WhereRefusal& refusal, const CVemUString& text) {
  if (refusal.fault == WhereFault::None || refusal.reason.isEmpty()) std::abort();
  if (refusal.position < 0 || refusal.position > text.length()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const CVemUString text(
      icu::UnicodeString::fromUTF8(icu::StringPiece(reinterpret_cast<const char*>(data), static_cast<int32_t>(size))));

  using Check = bool (*)(const CVemUString&, WhereRefusal&);
  for (Check check : {dataobjects::checkJoinTables, dataobjects::checkJoinExpression, dataobjects::checkOrderBy,
                      dataobjects::checkSubfields}) {
    WhereRefusal refusal;
    if (!check(text, refusal)) checkRefusal(refusal, text);
  }

  WhereClause clause;
  CVemUString canonical;
  if (!clause.read(text)) {
    checkRefusal(clause.refusal(), text);
    clause.write(canonical);
    if (!canonical.isEmpty()) std::abort();
    return 0;
  }
  clause.write(canonical);
  WhereClause again;
  if (!again.read(canonical) || !again.sameTree(clause)) std::abort();
  CVemUString twice;
  again.write(twice);
  if (twice != canonical) std::abort();
  return 0;
}
