// Conversion of 8-bit text in a named code page to and from UTF-16, through one cached
// converter per thread, for the hooks that run on every compared value.
#pragma once
#include <unicode/unistr.h>

#include <string>

namespace dbfaccess {

// False when the converter cannot be had. Bytes that are no character of the code page give
// the substitute character; `cut`, when given, tells whether the bytes end in the first part of
// a multi-byte character (which gives a substitute too). A null or empty name is the default
// converter.
bool toUnicode(const char* bytes, int32_t length, const char* codePage, icu::UnicodeString& out, bool* cut = nullptr);
bool fromUnicode(const icu::UnicodeString& text, const char* codePage, std::string& out);

}  // namespace dbfaccess
