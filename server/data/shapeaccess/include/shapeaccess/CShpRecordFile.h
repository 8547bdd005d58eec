// The record file container of the bin spatial index: a main file of numbered variable-length
// records behind a 100-byte header, framed like a shapefile (lengths in 16-bit words), and a
// companion index file with the offset and length of every record. Written through EFile, read
// through the virtual file layer.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "corekit/CVemUString.h"
#include "corekit/VemMemory.h"
#include "shapeaccess/ShapeAccessCodes.h"
#include "shapeaccess/VirtualFile.h"
#include "shapeaccess/shapeaccess_export.h"

class EFile;

// One object per file pair, used by one thread at a time.
class SHAPEACCESS_EXPORT CShpRecordFile {
 public:
  VEM_CLASS_ALLOCATOR

  enum : int {
    HEADER_SIZE = 100,
    USER_HEADER_OFFSET = 28,
    USER_HEADER_SIZE = 72,
    // The base of the prefixed little-endian layout: the header starts 256 bytes in.
    PREFIX_SIZE = 256,
    // The kind with an index file and variable-length records.
    KIND_INDEXED = 1,
  };

  explicit CShpRecordFile(const CVemUString& path);
  ~CShpRecordFile();
  CShpRecordFile(const CShpRecordFile&) = delete;
  CShpRecordFile& operator=(const CShpRecordFile&) = delete;

  // The index file of a main file: the last character replaced by x ("roads.sbn" pairs with
  // "roads.sbx"), except that a path longer than 6 characters ending in ".adf" gets an x in
  // front of ".adf" ("w001001.adf" pairs with "w001001x.adf").
  static CVemUString indexPathOf(const CVemUString& path);

  // Opens the pair for reading (`watch` as in Virtualfopen). Recognises the standard
  // big-endian layout and the 256-byte-prefixed little-endian one; for KIND_INDEXED with
  // variable records loads the whole index. Every count and length read is checked against
  // the real file lengths. SHP_SUCCESS, SHP_FAILURE for a missing, short or malformed file, SHP_CHANGED
  // when a file is locked by a writer or changed while it was read.
  int open(int kind, int watch);
  // Creates (replacing) the main file, shared for reading, and writes its header; for code
  // 9994 (KIND_INDEXED, `fixedLength` <= 0) creates the index file too. 1, or 0 when a file
  // cannot be created or written (both are closed then).
  int create(int version, int deleteOnClose, int kind, int fixedLength);

  int getRecordCount() const { return static_cast<int>(m_index.size()); }
  // The content length of record i in bytes; 0 for a record outside the file.
  int getRecordLength(int i) const;
  // The byte offset of record i's framing in the main file (the first record's for i <= 0).
  int64_t getRecordOffset(int i) const;
  // SHP_SUCCESS when record i, as the index describes it, lies between the header and the end
  // of the main file; SHP_FAILURE otherwise (a record outside the file, a negative offset, one past the end).
  int checkRecord(int i) const;
  // Reads `length` bytes of record i's content into `buffer`. A record whose stored content
  // length is below 1 is empty: nothing is read and the call succeeds (see lastRecordEmpty).
  // SHP_SUCCESS; SHP_FAILURE for a record outside the file, a record that does not lie inside the main file, or
  // a short read; SHP_CHANGED when the watched file changed.
  int readRecord(int i, void* buffer, int length);
  // Non-zero when the last readRecord met an empty record.
  int lastRecordEmpty() const { return m_lastEmpty; }
  // Writes record i: at the end of the main file when i is the record count (the count grows),
  // otherwise directly after record i-1, over what lies there. The content length must be even
  // (it is stored in 16-bit words). 1, or 0 when i is outside [0, count], the length is odd or
  // negative, or a write is short.
  int writeRecord(int i, const void* buffer, int length);
  // writeRecord at the record count: the new record's index, or -1.
  int appendRecord(const void* buffer, int length);
  // Copies up to USER_HEADER_SIZE bytes of the owner's header out or in; setting rewrites the
  // headers of both files at once (1, or 0 when that fails). The owner keeps its own byte order.
  int getUserHeader(void* buffer, int length) const;
  int setUserHeader(const void* buffer, int length);
  // Write mode: stores each file's length, rewrites both headers, closes both files (deleting
  // them when created with delete-on-close); 1, or 0 when a write failed. Read mode: closes the
  // handles; 1. Frees the index.
  int close();
  // Closes, deletes the main file and, only when that succeeded, the index file; 1 when both
  // are gone.
  int deleteFiles();
  // The last-write time of the main file (EFile's halves); 1, or 0 when it is not open.
  int getLastWriteTime(unsigned long& low, unsigned long& high);

  int getFileCode() const { return m_code; }
  int getVersion() const { return m_version; }
  // True when the 32-bit values of the records are stored big-endian (the standard layout).
  bool isBigEndian() const { return m_bigEndian; }

 private:
  struct IndexEntry {
    int64_t offset;  // bytes from the start of the main file
    int32_t length;  // content bytes
  };

  SHAPEACCESS_NO_EXPORT int readHeader(VirtualFileHandle file, unsigned char* header, int64_t& length, int64_t& base,
                                       bool& bigEndian) const;
  SHAPEACCESS_NO_EXPORT int failedRead(VirtualFileHandle file) const;
  SHAPEACCESS_NO_EXPORT int loadIndex(int watch);
  SHAPEACCESS_NO_EXPORT int writeHeaders();
  SHAPEACCESS_NO_EXPORT int writeAt(EFile& file, int64_t offset, const void* data, int length);

  CVemUString m_path;
  int m_writeMode = 0;
  int m_deleteOnClose = 0;
  int m_kind = 0;
  int m_code = 0;
  int m_version = 0;
  int m_fixedLength = 0;
  bool m_bigEndian = true;
  int64_t m_base = 0;
  unsigned char m_mainHeader[HEADER_SIZE] = {};
  unsigned char m_indexHeader[HEADER_SIZE] = {};
  int m_lastEmpty = 0;
  // Read mode: the main file's length at open; write mode: the end of the written records.
  int64_t m_mainLength = 0;
  VirtualFileHandle m_mainRead = nullptr;
  std::unique_ptr<EFile> m_mainWrite;
  std::unique_ptr<EFile> m_indexWrite;
  std::vector<IndexEntry> m_index;
};
