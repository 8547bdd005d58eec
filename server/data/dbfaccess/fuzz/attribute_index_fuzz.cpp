// Fuzzes the check of attribute index files (".aax"), which the relation reads from the table's
// folder: every input must be answered sound or not, never read past its end.
#include <cstddef>
#include <cstdint>
#include <string>

// The reader is internal to the library: its source is built into the target.
#include "../src/AttributeIndex.cpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string reason;
  if (!dbfaccess::checkAttributeIndex(bytes, reason) && reason.empty()) __builtin_trap();
  return 0;
}
