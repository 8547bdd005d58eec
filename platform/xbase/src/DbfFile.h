// A read-only dBASE table file: its header and field descriptors, checked against each other
// and the file's size when opened, and its records, read a block at a time.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace xbase {

struct DbfField {
  std::string name;
  char type = 0;
  uint32_t length = 0;
  uint32_t decimals = 0;
  uint32_t offset = 0;  // from the record's start (byte 0 is the deletion mark)
};

class DbfFile {
 public:
  DbfFile() = default;
  ~DbfFile();
  DbfFile(const DbfFile&) = delete;
  DbfFile& operator=(const DbfFile&) = delete;

  // XB_SUCCESS, or XB_ERR_OPEN / XB_ERR_DATA with `reason` set.
  long open(const std::string& path, std::string& reason);
  // Reads record `recNo` (from 1; 0 is the blank record before the first). XB_ERR_RECORD
  // outside the table, XB_ERR_OPEN when the file no longer holds it.
  long go(uint32_t recNo, std::string& reason);

  uint32_t recordCount() const { return m_recordCount; }
  uint32_t recNo() const { return m_recNo; }
  uint8_t flags() const { return m_flags; }
  uint8_t languageDriver() const { return m_languageDriver; }
  const std::vector<DbfField>& fields() const { return m_fields; }
  // The current record, recordLength() bytes.
  const char* record() const { return m_current; }
  uint32_t recordLength() const { return m_recordLength; }

 private:
  long checkHeader(const unsigned char* header, uint64_t fileSize, std::string& reason);

  int m_fd = -1;
  uint32_t m_recordCount = 0;
  uint32_t m_headerLength = 0;
  uint32_t m_recordLength = 0;
  uint8_t m_flags = 0;
  uint8_t m_languageDriver = 0;
  std::vector<DbfField> m_fields;
  std::vector<char> m_blank;
  std::vector<char> m_block;  // records m_blockFirst .. m_blockFirst + m_blockCount - 1
  uint32_t m_blockFirst = 0;
  uint32_t m_blockCount = 0;
  uint32_t m_recNo = 0;
  const char* m_current = nullptr;
};

}  // namespace xbase
