// Keeping a text that lives as long as its request in room of its own size.
#pragma once
#include <unicode/unistr.h>

#include <cstdint>

namespace kxl {

// Sets `stored` to the `length` characters of `text` in room of their size and a terminator:
// ICU's string, when it allocates for a text, leaves room for a quarter more and 128 characters,
// which a text held for the life of a request would keep (a text of 60 characters took 400 bytes).
inline void assignExact(icu::UnicodeString& stored, const char16_t* text, int32_t length) {
  icu::UnicodeString room(length + 1, static_cast<UChar32>(0), 0);
  room.append(text, 0, length);
  stored = room;  // shares room's buffer, which room then leaves to it alone
}

}  // namespace kxl
