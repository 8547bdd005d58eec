// Fuzz target of the index file reader: any bytes are checked as an index file; what passes is
// searched with a few expressions over its first index, as a search of the service would.
#include <cstddef>
#include <cstdint>
#include <string>

#include "IndexFileFormat.h"
#include "IndexQuery.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  matcher::IndexFileContent content;
  std::string why;
  if (!matcher::readIndexFile(data, size, content, why)) return 0;
  const matcher::QueryLimits limits{63, 10, 10};
  static const char* const texts[] = {"MAIN", "STNAME=\"SMITH\"? & ZONE=\"92373\"", "OAK"};
  for (const char* text : texts) {
    for (float threshold : {1000.0f, 720.0f, 0.0f}) {
      matcher::ParsedQuery query;
      if (matcher::parseExpression(text, content, 0, limits, threshold, query))
        matcher::runQuery(content, query, limits);
    }
  }
  // What was read writes back to the same bytes.
  if (matcher::writeIndexFile(content) != std::string(reinterpret_cast<const char*>(data), size)) __builtin_trap();
  return 0;
}
