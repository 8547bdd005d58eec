// Fuzz target: attribute text of every type read into a typed value, then every
// reading, writing and name operation on the result.
#include <cstddef>
#include <cstdint>

#include "FuzzSupport.h"
#include "requestparser/CKxlValue.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  // The first byte chooses the type (including codes outside the known ones) and the
  // escape flag; the rest is UTF-16 text, terminated as attribute texts are.
  const long type = data[0] % 9;
  const int escape = (data[0] >> 7) & 1;
  ++data;
  --size;
  icu::UnicodeString text(reinterpret_cast<const UChar*>(data), static_cast<int32_t>(size / 2));
  CKxlValue value(fuzzFormatter());
  value.setFromText(text.getTerminatedBuffer(), type, escape);

  value.getLong();
  value.getChar();
  value.getBool();
  value.getDouble();
  uint8_t r, g, b;
  value.getColor(r, g, b);
  double x, y;
  value.getPair(x, y);
  value.getText(nullptr);
  CKxlValue copy(value);
  copy.equals(value);
  copy.qualifyNames(CVemUString("t"));
  copy.stripQualifier();
  copy.setDouble(value.getDouble());
  copy.getText(fuzzFormatter());
  return 0;
}
