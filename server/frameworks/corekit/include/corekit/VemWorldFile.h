// The reader of world files: six numbers placing a raster (pixel width, two
// rotation terms, pixel height, x and y of the centre of the upper-left pixel).
#pragma once
#include <cstdio>

#include "corekit/corekit_export.h"

// Reads the six numbers from `stream` (a stream of the vemora_ layer) from its
// current position into `values`, in file order. Numbers are separated by any
// white space and may use a decimal comma; words after the sixth are ignored and not
// read. At most 64 KiB are read and a field longer than 128 characters is no number.
// Returns 6, or 0 for every failure (`values` may then hold some numbers).
COREKIT_EXPORT int vemora_read_world_file(FILE* stream, double* values);
