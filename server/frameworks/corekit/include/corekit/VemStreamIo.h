// The buffered stream layer: vemora_ stream functions that work on the run
// time's FILE streams or on corekit's own buffered streams (VemFile), chosen
// once per process, plus thin wrappers of the descriptor calls.
//
// Every stream function accepts either kind of stream: a VemFile starts with
// the 32-bit word kVemFileMagic, anything else is a run-time FILE. Failures
// return the error value of the run time's function and set errno (EBADF for
// a null stream or negative descriptor, EINVAL for bad arguments or a change
// between reading and writing without a flush or seek in between).
//
// Threads: calls on one stream from several threads do not interleave within
// a call, with either kind of stream; corekit's own streams share no lock on
// their reads and writes, so threads on separate streams never wait for each
// other there. Opening and closing take the list of open streams briefly.
#pragma once
#include <cstdarg>
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include "corekit/CVemUString.h"
#include "corekit/corekit_export.h"

// "VEMS": the first word of every VemFile.
constexpr uint32_t kVemFileMagic = 0x56454d53;

// Set-up and release of the process-wide state. streamioInit returns -1 when
// already done; otherwise it creates the stream-list lock, registers
// vemora_fcloseall to run at exit, raises the number of streams the run time
// allows (2048, failing that 1024) and returns the limit it allows afterwards.
COREKIT_EXPORT int vemora_streamioInit();
COREKIT_EXPORT void vemora_streamioFree();

// Choice of layer. With `force` non-zero the decision becomes `use` != 0;
// otherwise the preference does. Returns the decision (1 own streams, 0 the
// run time's), making it when still undecided: VEM_USE_VEMFILES set means own
// streams, else VEM_USE_STDFILES set means the run time's, else the preference.
COREKIT_EXPORT int vemora_useVemfileRtns(int use, int force);

// Opening. The mode is that of fopen: r, w or a, then any of + b t c n D R S T.
// An empty UTF-16 path gives EBADF; a null or empty UTF-8 path ENOENT; an
// empty or invalid mode EINVAL.
COREKIT_EXPORT FILE* vemora_fopen(const CVemUString& path, const char* mode);
COREKIT_EXPORT FILE* vemora_fopen(const char* path, const char* mode);
COREKIT_EXPORT FILE* vemora_fdopen(int fd, const char* mode);
// Flushes, closes and frees the stream; -1 when the close or the final flush failed.
COREKIT_EXPORT int vemora_fclose(FILE* stream);
COREKIT_EXPORT int vemora_fflush(FILE* stream);

// Items read; -1 (EINVAL) for a null buffer; 0 for a size or count of 0.
COREKIT_EXPORT long vemora_fread(void* buffer, size_t size, size_t count, FILE* stream);
// Items written; null data gives EINVAL and 0 (-1 on a run-time stream).
COREKIT_EXPORT long vemora_fwrite(const void* data, size_t size, size_t count, FILE* stream);
// At most n - 1 bytes up to and including a line feed, always terminated; null when nothing was read.
COREKIT_EXPORT char* vemora_fgets(char* buffer, int n, FILE* stream);
COREKIT_EXPORT int vemora_fgetc(FILE* stream);
COREKIT_EXPORT int vemora_fputc(int c, FILE* stream);
// Own streams: the number of characters written; a null or empty text gives 0.
COREKIT_EXPORT int vemora_fputs(const char* text, FILE* stream);
// One place only: a second call replaces the pushed-back character.
COREKIT_EXPORT int vemora_ungetc(int c, FILE* stream);

COREKIT_EXPORT int vemora_fseek(FILE* stream, long offset, int whence);
COREKIT_EXPORT long vemora_ftell(FILE* stream);
COREKIT_EXPORT void vemora_rewind(FILE* stream);
COREKIT_EXPORT int vemora_feof(FILE* stream);
COREKIT_EXPORT int vemora_ferror(FILE* stream);
COREKIT_EXPORT void vemora_clearerr(FILE* stream);
// Mode _IOFBF, _IOLBF or _IONBF; only while no bytes are buffered.
COREKIT_EXPORT int vemora_setvbuf(FILE* stream, char* buffer, int mode, size_t size);
COREKIT_EXPORT int vemora_setbuf(FILE* stream, char* buffer);
COREKIT_EXPORT int vemora_fileno(FILE* stream);
// Size and modification time of the file behind the stream, or -1.
COREKIT_EXPORT int vemora_streamSize(FILE* stream);
COREKIT_EXPORT int vemora_streamTime(FILE* stream);

// Writes the text in the default code page; an empty text gives 0.
COREKIT_EXPORT int vemora_fprintStr(FILE* stream, const CVemUString& text);
COREKIT_EXPORT int vemora_fprintStr(FILE* stream, const char* text);
// printf-formatted output, written whole however long it is.
COREKIT_EXPORT int vemora_fprintf(FILE* stream, const char* format, ...) __attribute__((format(printf, 2, 3)));
COREKIT_EXPORT int vemora_vfprintf(FILE* stream, const char* format, va_list args);
// Flush or close every open VemFile: the last non-zero result, else 0.
COREKIT_EXPORT int vemora_fflushall();
COREKIT_EXPORT int vemora_fcloseall();
// "VEMFILE: max streams opened = %d" at level INFO1 with the highest descriptor seen.
COREKIT_EXPORT void vemora_dumpOutstandingStreams();
// The text in the default code page on standard output, without a newline.
COREKIT_EXPORT int vemora_printUStr(const CVemUString& text);

// Descriptor calls. Files are created readable and writable by the owner.
COREKIT_EXPORT int vemora_open(const CVemUString& path, int flags);
COREKIT_EXPORT int vemora_open(const char* path, int flags);
COREKIT_EXPORT int vemora_close(int fd);
COREKIT_EXPORT long vemora_read(int fd, void* buffer, size_t count);
COREKIT_EXPORT long vemora_write(int fd, const void* buffer, size_t count);
COREKIT_EXPORT long vemora_tell(int fd);
COREKIT_EXPORT long vemora_lseek(int fd, long offset, int whence);
COREKIT_EXPORT int vemora_writeStr(int fd, const CVemUString& text);
COREKIT_EXPORT int vemora_writeStr(int fd, const char* text);
