// corekit's own buffered stream over a file descriptor, and the process-wide
// list of open ones. The public vemora_ stream functions hand a VemFile here
// after telling it from a run-time FILE by its first word.
#pragma once
#include <sys/types.h>

#include <cstddef>
#include <cstdint>

#include "corekit/VemThreads.h"

struct VemFile {
  uint32_t magic;  // kVemFileMagic; must stay the first member
  VemFile* previous;
  VemFile* next;
  int descriptor;
  int openMode;       // VemFileMode bits
  int state;          // VemFileState bits
  int lastOperation;  // VemFileOperation
  int pushedBack;     // -1 when none
  unsigned char* buffer;  // null for an unbuffered stream
  size_t bufferSize;
  size_t readPosition;  // next unread byte in the buffer
  size_t byteCount;     // valid bytes after a read, waiting bytes after a write
  int bufferingMode;    // _IOFBF, _IOLBF or _IONBF
  off_t position;       // file position of the buffer's first byte
  VemMutex* lock;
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
