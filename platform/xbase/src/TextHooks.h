// The process-wide text hooks of the engine and the byte-wise behaviour used where a hook is
// not installed.
#pragma once
#include <cstddef>
#include <string>

namespace xbase {

// 0 when equal, negative or positive: `left` and `right` blank-padded to one length and compared.
int compareOrdered(const char* left, size_t leftLength, const char* right, size_t rightLength, std::string& scratchA,
                   std::string& scratchB);
// 0 when the two character values are equal (different lengths allowed).
int compareEqual(const char* left, size_t leftLength, const char* right, size_t rightLength);
// Whether `text` matches `pattern` (both NUL-terminated, trailing blanks already removed).
bool patternMatches(const char* text, const char* pattern);
// Upper-cases the NUL-terminated `text` in place.
void upperCase(char* text);

}  // namespace xbase
