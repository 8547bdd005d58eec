// Packs a list of files into a new zip archive (deflate), one entry per file named by the
// file's own name, with its local modification time.
#pragma once
#include "corekit/CVemUString.h"
#include "corekit/CVemUStringArray.h"
#include "corekit/VemMemory.h"
#include "corekit/corekit_export.h"

class COREKIT_EXPORT ZipCompressor {
 public:
  VEM_CLASS_ALLOCATOR

  // Writes a new archive at `archive` (an existing file is replaced) holding one entry per path
  // of `files`, in order. The entry name is the part of the path after its last separator ('/'
  // or '\'), stored as UTF-8 and marked so; two files of the same name give two entries of that
  // name. A file that cannot be opened becomes an empty entry with no time, and is not a
  // failure. Returns 1 when everything was written; 0 when the archive cannot be made, an entry
  // cannot be started, written or closed, or a file that opened cannot be read to its end. An
  // archive closed after a failure keeps the entries written before it.
  int compress(const CVemUString& archive, const CVemUStringArray& files);
};
