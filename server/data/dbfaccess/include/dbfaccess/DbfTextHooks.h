// The four text hooks that the dBASE table access installs into the xBase engine, so that
// character values compare, match and upper-case by the table's code page and the server's
// locale, and the process-wide current code page they read.
#pragma once
#include "dbfaccess/dbfaccess_export.h"

namespace dbfaccess {

// Creates the collator of the default locale and installs the hooks into the engine, once per
// process (later calls do nothing). Thread-safe.
DBFACCESS_EXPORT void installTextHooks();

// The converter name the hooks use (null or "": the default converter). The caller keeps the
// text alive while it is current; the relation sets it under its lock before it uses the engine.
DBFACCESS_EXPORT void setCurrentCodePage(const char* codePage);
DBFACCESS_EXPORT const char* currentCodePage();

// Both byte strings converted through the current code page, trimmed of white space at both
// ends and compared by the collator: negative, 0 or positive.
DBFACCESS_EXPORT int compareTexts(const char* left, unsigned leftLength, const char* right, unsigned rightLength);
// compareTexts with one length for both.
DBFACCESS_EXPORT int compareKeys(const void* left, const void* right, unsigned length);
// 1 when `text` matches `pattern`: "#" one decimal digit, "?" any one character, "%" and "*"
// any run of characters, any other character itself (case counts); else 0.
DBFACCESS_EXPORT int matchPattern(const char* text, const char* pattern);
// Upper-cases the NUL-terminated text in place by the default locale: trimmed, never longer
// than it was, and without a trailing half of a multi-byte character.
DBFACCESS_EXPORT void upperText(char* text);

}  // namespace dbfaccess
