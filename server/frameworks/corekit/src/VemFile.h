// corekit's own buffered stream over a file descriptor, and the process-wide
// list of open ones. The public vemora_ stream functions hand a VemFile here
// after telling it from a run-time FILE by its first word.
//
// Every call takes the stream's own lock, so calls on one stream from several
// threads do not interleave within a call, as with the run time's streams;
// streams never share a lock on their reads and writes. The list lock is taken
// only to link, unlink and walk the list, never around a stream's I/O.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdint>

#include "VemStreamMutex.h"

// A buffered stream keeps track of where its descriptor stands: at position +
// byteCount while reading, at position while writing (the waiting bytes are not
// written yet) and with nothing buffered. So a refill or a full buffer going
// out needs no seek. Unbuffered streams ask the system after every call, and
// append streams when asked where they stand while writing: their bytes land
// wherever the end of the file is by then.
struct VemFile {
  uint32_t magic;     // kVemFileMagic; must stay the first member
  VemFile* previous;  // previous and next are guarded by the list lock
  VemFile* next;
  int descriptor;         // -1 once the stream is being closed
  int openMode;           // VemFileMode bits
  int state;              // VemFileState bits
  int lastOperation;      // VemFileOperation
  int pushedBack;         // -1 when none
  unsigned char* buffer;  // null for an unbuffered stream
  size_t bufferSize;
  size_t readPosition;  // next unread byte in the buffer
  size_t byteCount;     // valid bytes after a read, waiting bytes after a write
  int bufferingMode;    // _IOFBF, _IOLBF or _IONBF
  off_t position;       // file position of the buffer's first byte
  VemStreamMutex lock;  // guards the members from descriptor on
};

namespace vemfile {

enum VemFileMode { kRead = 1, kWrite = 2, kAppend = 4, kBinary = 8, kCreate = 16, kTruncate = 32 };
enum VemFileState { kError = 1, kEof = 2, kOwnsBuffer = 4 };
enum VemFileOperation { kOpRead = 1, kOpWrite = 2, kOpNone = 3 };

// The mode bits of an fopen mode text, or -1 when it is empty or invalid.
int parseMode(const char* mode);
// The open(2) flags for mode bits.
int openFlags(int openMode);
// A stream on an open descriptor; null with errno set (EBADF, EINVAL, ENOMEM).
// Its buffer is the size the file system prefers for the descriptor, as the
// run time's streams take, within 4 KB and 64 KB.
VemFile* make(int fd, const char* mode);

int close(VemFile* f);
int flush(VemFile* f);
long readItems(VemFile* f, void* buffer, size_t size, size_t count);
long writeItems(VemFile* f, const void* data, size_t size, size_t count);
char* getLine(VemFile* f, char* buffer, int n);
int getChar(VemFile* f);
int putChar(VemFile* f, int c);
int putText(VemFile* f, const char* text);
int unget(VemFile* f, int c);
int seek(VemFile* f, long offset, int whence);
long tell(VemFile* f);
void rewind(VemFile* f);
int isEof(VemFile* f);
int isError(VemFile* f);
void clearErrors(VemFile* f);
int setBuffering(VemFile* f, char* buffer, int mode, size_t size);

// The list of open streams and its (re-entrant) lock.
void createListLock();
void destroyListLock();
void resetHighestDescriptor();
int highestDescriptor();
int flushAll();
int closeAll();

}  // namespace vemfile
