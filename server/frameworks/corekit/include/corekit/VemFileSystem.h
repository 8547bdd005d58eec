// File and directory functions of the vemora_ family: tests, sizes and times,
// directories, renaming and deleting, extensions, the working directory and
// the file-system code page. Paths are UTF-16 (CVemUString) or UTF-8 text;
// both '/' and '\' are read as separators and the system is given '/'.
// Failures return -1 (or 0 for the tests) with errno as the system set it.
#pragma once
#include <cstddef>

#include "corekit/CVemUString.h"
#include "corekit/corekit_export.h"

// 1 when the path exists (file or directory), else 0.
COREKIT_EXPORT int vemora_fileExists(const CVemUString& path);
COREKIT_EXPORT int vemora_fileExists(const char* path);
// 1 when the path exists and is a directory, else 0.
COREKIT_EXPORT int vemora_dirExists(const CVemUString& path);
COREKIT_EXPORT int vemora_dirExists(const char* path);
// Size in bytes, or -1 (as unsigned for the UTF-16 form). A size the result
// cannot hold gives -1 with errno EOVERFLOW.
COREKIT_EXPORT unsigned vemora_fileSize(const CVemUString& path);
COREKIT_EXPORT int vemora_fileSize(const char* path);
// Last modification, seconds since 1970; -1 when the path cannot be described.
COREKIT_EXPORT long vemora_fileTime(const CVemUString& path);
COREKIT_EXPORT long vemora_fileTime(const char* path);
// The system's access test (mode 0 exists, 2 write, 4 read, 6 both): 0 allowed, -1 otherwise.
COREKIT_EXPORT int vemora_accessFile(const CVemUString& path, int mode);
COREKIT_EXPORT int vemora_accessFile(const char* path, int mode);
// Creates one directory: 0 or -1.
COREKIT_EXPORT int vemora_makeDir(const CVemUString& path);
COREKIT_EXPORT int vemora_makeDir(const char* path);
// 0 without doing anything when the path is not a directory; else removes the empty directory.
COREKIT_EXPORT int vemora_deleteDir(const CVemUString& path);
COREKIT_EXPORT int vemora_deleteDir(const char* path);
// 0 without doing anything when the path does not exist; else removes the file.
COREKIT_EXPORT int vemora_deleteFile(const CVemUString& path);
COREKIT_EXPORT int vemora_deleteFile(const char* path);
// Renames a file: 0 or -1. An existing target is never replaced (errno EEXIST).
COREKIT_EXPORT int vemora_renameFile(const CVemUString& oldPath, const CVemUString& newPath);
COREKIT_EXPORT int vemora_renameFile(const char* oldPath, const char* newPath);
// 1 when the path starts with a separator, or with a letter, a colon and a separator.
COREKIT_EXPORT int vemora_isPathAbsolute(const CVemUString& path);
COREKIT_EXPORT int vemora_isPathAbsolute(const char* path);

// Size and modification time of an open descriptor; -1 for a negative one or a failure.
COREKIT_EXPORT int vemora_handleSize(int fd);
COREKIT_EXPORT int vemora_handleTime(int fd);

// `path` becomes the current directory (empty when it cannot be read).
COREKIT_EXPORT void vemora_getCWD(CVemUString& path);
COREKIT_EXPORT int vemora_setCWD(const CVemUString& path);

// The text after the last dot of the last path component; empty when there is
// none or the dot is the first character of the whole path.
COREKIT_EXPORT void vemora_getFilenameExtension(const CVemUString& path, CVemUString& extension);
// Appends '.' and the extension when it is not empty; an existing one stays.
COREKIT_EXPORT void vemora_setFilenameExtension(CVemUString& path, const CVemUString& extension);
// The extension as 8-bit text in the default code page.
COREKIT_EXPORT void vemora_setFilenameExtension(CVemUString& path, const char* extension);
// Removes the last dot and what follows it, under the rule of getFilenameExtension.
COREKIT_EXPORT void vemora_clrFilenameExtension(CVemUString& path);

// The file-system code page name, only stored and handed back. A name of more
// than 127 characters is refused and the previous one kept; null stores "".
COREKIT_EXPORT void vemora_setFileSystemCodepage(const char* name);
COREKIT_EXPORT const char* vemora_getFileSystemCodepage();
// Copies the UTF-8 form of `path` into `out`, which holds `outSize` bytes.
// 0 on success; -1 with errno ERANGE (and `out` empty) when it does not fit.
COREKIT_EXPORT int vemora_getFileSystemPath(const CVemUString& path, char* out, size_t outSize);
// Sets `path` from UTF-8 text.
COREKIT_EXPORT void vemora_setFileSystemPath(CVemUString& path, const char* utf8);
