// Environment variables that stay valid for the life of the process, and the
// search for a program along a list variable such as PATH.
#pragma once
#include "corekit/CVemUString.h"
#include "corekit/corekit_export.h"

// Sets the variable `name` to the UTF-8 form of `value`; an empty value removes
// it. Nothing happens for a null or empty name.
COREKIT_EXPORT void vemora_putenv(const CVemUString& value, const char* name);
// The value as UTF-8 text; null or empty removes the variable.
COREKIT_EXPORT void vemora_putenv(const char* value, const char* name);

// Adds `dir` to the list variable `name` (null or empty: "PATH") at its end
// (atEnd non-zero) or front, unless the list already names that directory.
// Backslashes in `dir` become '/'. List elements are separated by ':'.
COREKIT_EXPORT void vemora_addDirToPath(CVemUString& dir, const char* name, int atEnd);

// Finds the file named by `path` in the current directory or along the list
// variable `name` (null or empty: "PATH"). 1 with `path` set to what was found
// (an absolute path is taken as it is, untested); 0 with `path` unchanged.
COREKIT_EXPORT int vemora_findFileInPath(CVemUString& path, const char* name);
