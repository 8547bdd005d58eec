// The virtual file layer: shared read handles on the files of a shapefile set. Each file is
// opened once by the operating system however many handles use it; each handle keeps its own
// position. One process-wide mutex guards the list of open files (opening and closing); reads
// of one file are serialised by that file's own lock, and a handle is used by one thread at a
// time.
#pragma once
#include <cstddef>

#include "shapeaccess/ShapeAccessCodes.h"
#include "shapeaccess/shapeaccess_export.h"

class CVemUString;
class EFile;

// The handle is typed as a pointer to EFile, as the shapefile classes keep it, but it is an
// opaque handle of this layer and is never used as a file object.
using VirtualFileHandle = EFile*;

// Opens `path` for reading; `mode` is ignored (callers pass "r"). With `watch` set, every read
// first checks that the file is still the one opened, with the same last-write time. Null when
// the file is missing or cannot be opened (the last-open error stays 0) or when a writer holds
// a lock on it (the last-open error becomes SHP_CHANGED).
SHAPEACCESS_EXPORT VirtualFileHandle Virtualfopen(const CVemUString& path, const char* mode, int watch);
// Reads up to `count` items of `size` bytes at the handle's position and answers the number of
// whole items read; a short read (the end of the file) is not an error. 0 for a null handle, a
// zero size, a failed seek, or a watched file that changed (the handle's error then becomes
// SHP_CHANGED and stays so).
SHAPEACCESS_EXPORT size_t Virtualfread(void* buffer, size_t size, size_t count, VirtualFileHandle handle);
// Origin 0: from the start; 1: from the position; 2: `offset` bytes before the end of the file.
// Nothing touches the file until the next read. 0, or -1 for a null handle or another origin.
SHAPEACCESS_EXPORT int Virtualfseek(VirtualFileHandle handle, long offset, int origin);
// The handle's position; -1 for a null handle.
SHAPEACCESS_EXPORT long Virtualftell(VirtualFileHandle handle);
// Non-zero when the position is at or beyond the end of the file (or the handle is null).
SHAPEACCESS_EXPORT int Virtualfeof(VirtualFileHandle handle);
// The handle's sticky error (0 or SHP_CHANGED); for a null handle the error of the last
// failed open in the process.
SHAPEACCESS_EXPORT int Virtualferror(VirtualFileHandle handle);
// The file's length in bytes, measured once per open file; -1 for a null handle or a length
// that cannot be measured.
SHAPEACCESS_EXPORT long Virtualfilelength(VirtualFileHandle handle);
// The file's last-write time as EFile gives it (100-nanosecond units in two 32-bit halves, low
// and high); 1 on success, 0 (both halves 0) for a null handle or a failure.
SHAPEACCESS_EXPORT int Virtualfwritetime(VirtualFileHandle handle, unsigned long* low, unsigned long* high);
// Frees the handle; the last handle of a file closes it. 0, or -1 for a null handle.
SHAPEACCESS_EXPORT int Virtualfclose(VirtualFileHandle handle);
// Closes every open file and frees every handle: for shutdown, no handle may be used after it.
SHAPEACCESS_EXPORT void VirtualfcloseAll();
