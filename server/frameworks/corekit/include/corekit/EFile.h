// The file object of the data sources that read whole data files (shapefile parts, indexes):
// opened by its Unicode path and, when opened read-only, read through a memory-mapped view of
// bounded size that slides with the reading position.
#pragma once
#include <cstdint>

#include "corekit/CVemUString.h"
#include "corekit/VemMemory.h"
#include "corekit/corekit_export.h"

// Holders that open a file through EFile see each other's sharing modes (what each reads or
// writes, and what it lets others do), across threads and processes, so an open that another
// holder does not allow fails with OpenFailed. Not synchronised otherwise: one thread per object.
class COREKIT_EXPORT EFile {
 public:
  VEM_CLASS_ALLOCATOR

  enum ErrorCode {
    NoError = 0,
    // The file exists but could not be opened (another holder's sharing mode, a folder, no
    // permission), or a write or size change was asked of a mapped read-only file.
    OpenFailed = 2,
    FileNotFound = 3,
    CreateFailed = 4,
    // Seeking failed or went outside the mapped file, or mapping a view failed.
    SeekFailed = 5,
    // Reading failed or gave fewer bytes than asked.
    ReadFailed = 6,
    // Writing failed or wrote fewer bytes than asked, setting the end of the file failed, or
    // closing (or deleting on close) failed.
    WriteFailed = 7,
    NotOpen = 8,
  };
  enum MoveMethod { Begin = 0, Current = 1, End = 2 };

  explicit EFile(const CVemUString& path);
  // Takes the path and the open arguments of `other` and leaves this object closed: two objects
  // never share one open file, which both would close.
  EFile& operator=(const EFile& other);
  ~EFile();

  // Opens the existing file for reading (`readOnly`) or reading and writing, sharing reading
  // with others when `shareRead` is set and writing (with reading when `shareRead` is set too)
  // when `shareWrite` is set. A read-only, unshared-writing open is memory-mapped unless
  // `noMapping` is set or no maximum view size is set. 1 on success; 0 with FileNotFound or
  // OpenFailed.
  int Open(int readOnly, int shareRead, int shareWrite, int noMapping, int deleteOnClose);
  // Creates the file for reading and writing, sharing reading; an existing file is replaced
  // when `overwrite` is set (and left alone when another holder does not allow it), else the
  // call fails. 1 on success; 0 with CreateFailed.
  int Create(int overwrite, int deleteOnClose);
  void Close();

  int IsOpen() const { return m_fd >= 0; }
  int IsMemoryMapped() const { return m_mapped; }
  // The bytes at the current position when mapped, else null.
  char* GetRecordBuffer() { return m_mapped ? m_record : nullptr; }
  CVemUString& GetFilePath() { return m_path; }
  // The reading position; (unsigned long)-1 while closed.
  unsigned long GetCurrentPos() const { return m_position; }
  ErrorCode GetLastError() const { return m_error; }

  // 1 when the path names an existing file (not a folder).
  int Exists();
  // 1 when the file is gone afterwards (also when it never existed); 0 when the deletion
  // failed or the path is empty.
  int Delete();
  // The file's size (measured through a short unshared open while closed); 0 with the error on
  // failure; -1 with OpenFailed for a size the result cannot hold.
  int GetLength();
  // Moves the file pointer to n and ends the file there: 1, or 0 with OpenFailed (mapped),
  // SeekFailed or WriteFailed.
  int SetLength(int n);
  // Seek2 (distance, 1, how).
  int Seek(unsigned long distance, MoveMethod how);
  // Moves the position; a relative or from-the-end distance moves backwards when it is the
  // two's complement of a negative one. On a mapped file the range [position, position +
  // bytes) must lie inside the file (else SeekFailed), and the view moves to cover it.
  int Seek2(unsigned long distance, unsigned long bytes, MoveMethod how);
  // The bytes read: fewer than n at the end of the file, with ReadFailed; 0 with ReadFailed or
  // NotOpen on failure.
  int Read(void* dst, unsigned long n);
  // Reads as Read does, but at a byte offset and leaving the position where it was: one system
  // call where Seek and Read take two, and readers sharing the file need not agree on a position.
  int ReadAt(void* dst, unsigned long n, uint64_t offset);
  // The bytes written; 0 with OpenFailed (mapped), NotOpen or WriteFailed on failure.
  int Write(const void* src, unsigned long n);
  // Writes the system's buffers of the file to the disk: 1, or 0 with NotOpen or WriteFailed.
  int Flush();
  // The last-write time as the low and high halves of a count of 100-nanosecond units since
  // 1601 (both 0 when closed or on failure); 1 on success.
  int GetLastWriteTime(unsigned long& low, unsigned long& high);
  // 0 when another holder keeps the file from being opened for reading with read sharing (it
  // writes to it, or shares no reading), else 1 (also for a missing file).
  int IsEditable();

  // The process-wide maximum view size, set once at start-up: 0 or less disables mapping,
  // anything else is raised to a multiple of 65536.
  static void SetMaxFileViewSize(long n);
  static long GetMaxFileViewSize();

 private:
  EFile(const EFile&) = delete;
  COREKIT_NO_EXPORT void mapFile();
  COREKIT_NO_EXPORT bool mapView(uint64_t offset, uint64_t size);
  COREKIT_NO_EXPORT void unmapView();
  COREKIT_NO_EXPORT int fail(ErrorCode error);

  CVemUString m_path;
  ErrorCode m_error = NoError;
  unsigned long m_position = static_cast<unsigned long>(-1);
  uint64_t m_fileSize = 0;
  int m_deleteOnClose = 0;
  int m_readOnly = 0;
  int m_shareRead = 0;
  int m_shareWrite = 0;
  int m_mapped = 0;
  char* m_view = nullptr;
  char* m_record = nullptr;
  uint64_t m_viewLength = 0;
  uint64_t m_viewOffset = 0;
  int m_fd = -1;
};
