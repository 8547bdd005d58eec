// Fuzzes the rewriting of date escapes in where clauses for every database mode, and the
// date-literal reader behind dates made from text: any text must convert or fail cleanly,
// never read outside the clause, and a failed conversion must leave the output alone.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "dataobjects/CVemDate.h"
#include "dataobjects/VemDateConverter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Decoded with the exact size: the clause is not terminated.
  CVemUString clause(
      icu::UnicodeString::fromUTF8(icu::StringPiece(reinterpret_cast<const char*>(data), static_cast<int32_t>(size))));

  const CVemUString untouched("untouched");
  for (int mode = -1; mode <= 7; ++mode) {
    VemDateConverter converter;
    CVemUString out(untouched);
    int ok = converter.convert(out, clause, mode);
    if (ok != 0 && ok != 1) std::abort();
    if (!ok && out != untouched) std::abort();
  }

  VemDateConverter reader;
  if (reader.parseDate(clause)) {
    // Parts that were read are digits only: the values are never negative.
    if (reader.getYear() < 0 || reader.getMonth() < 0 || reader.getDay() < 0) std::abort();
  }
  CVemDate date(clause);
  date.toString();
  return 0;
}
