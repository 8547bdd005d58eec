// Small text helpers of the engine: ASCII case-blind name comparison and reading the
// numbers stored in numeric fields.
#pragma once
#include <cstddef>
#include <string>

namespace xbase {

bool equalsNoCase(const char* text, const char* word, size_t length);
bool equalsNoCase(const std::string& a, const std::string& b);
// The number a numeric field or literal holds: leading blanks and a '+' skipped, read
// without regard to the locale; text that is no number reads as 0.
double parseNumberText(const char* text, size_t length);

}  // namespace xbase
