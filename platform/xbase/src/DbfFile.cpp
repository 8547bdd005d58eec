// Opening a dBASE table: every size and count of the header is checked against the field
// descriptors and the file's real size before a record is read, so no read leaves the file.
#include "DbfFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "xbase/XBase.h"

namespace xbase {

namespace {

constexpr uint32_t kHeaderFixed = 32;
constexpr uint32_t kDescriptorSize = 32;
constexpr char kDescriptorEnd = 0x0D;
// Records read with one call; a table of long records still reads one record at a time.
constexpr uint32_t kBlockBytes = 64 * 1024;

uint32_t le16(const unsigned char* p) { return p[0] | (p[1] << 8); }
uint32_t le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

// pread until `size` bytes are read or the file ends; the number of bytes read, or -1.
ssize_t readFully(int fd, char* to, size_t size, off_t at) {
  size_t done = 0;
  while (done < size) {
    ssize_t got = ::pread(fd, to + done, size - done, at + static_cast<off_t>(done));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return -1;
    if (got == 0) break;
    done += static_cast<size_t>(got);
  }
  return static_cast<ssize_t>(done);
}

}  // namespace

DbfFile::~DbfFile() {
  if (m_fd >= 0) ::close(m_fd);
}

long DbfFile::open(const std::string& path, std::string& reason) {
  m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (m_fd < 0) {
    reason = "cannot open " + path + ": " + std::strerror(errno);
    return XB_ERR_OPEN;
  }
  struct stat info {};
  if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    reason = path + " is not a readable file";
    return XB_ERR_OPEN;
  }
  const uint64_t fileSize = static_cast<uint64_t>(info.st_size);
  if (fileSize < kHeaderFixed) {
    reason = "the file is shorter than a table header (" + std::to_string(fileSize) + " bytes)";
    return XB_ERR_DATA;
  }
  unsigned char fixed[kHeaderFixed];
  if (readFully(m_fd, reinterpret_cast<char*>(fixed), kHeaderFixed, 0) != kHeaderFixed) {
    reason = "cannot read the table header of " + path;
    return XB_ERR_OPEN;
  }
  m_headerLength = le16(fixed + 8);
  if (m_headerLength < kHeaderFixed + 1 || m_headerLength > fileSize) {
    reason = "the header length " + std::to_string(m_headerLength) + " lies outside the file of " +
             std::to_string(fileSize) + " bytes";
    return XB_ERR_DATA;
  }
  std::vector<unsigned char> header(m_headerLength);
  if (readFully(m_fd, reinterpret_cast<char*>(header.data()), m_headerLength, 0) !=
      static_cast<ssize_t>(m_headerLength)) {
    reason = "cannot read the table header of " + path;
    return XB_ERR_OPEN;
  }
  return checkHeader(header.data(), fileSize, reason);
}

long DbfFile::checkHeader(const unsigned char* header, uint64_t fileSize, std::string& reason) {
  m_recordCount = le32(header + 4);
  m_recordLength = le16(header + 10);
  m_flags = header[28];
  m_languageDriver = header[29];

  uint32_t at = kHeaderFixed;
  uint64_t offset = 1;  // byte 0 of a record is its deletion mark
  for (;;) {
    if (at < m_headerLength && header[at] == kDescriptorEnd) break;
    if (at + kDescriptorSize > m_headerLength) {
      reason =
          "the field descriptors have no 0x0D end within the header of " + std::to_string(m_headerLength) + " bytes";
      return XB_ERR_DATA;
    }
    const unsigned char* d = header + at;
    DbfField field;
    size_t nameLength = 0;
    while (nameLength < 11 && d[nameLength] != 0) ++nameLength;
    field.name.assign(reinterpret_cast<const char*>(d), nameLength);
    field.type = static_cast<char>(d[11]);
    field.length = d[16];
    field.decimals = d[17];
    field.offset = static_cast<uint32_t>(offset);
    offset += field.length;
    if (offset > m_recordLength) {
      reason = "field " + field.name + " runs past the record length " + std::to_string(m_recordLength);
      return XB_ERR_DATA;
    }
    m_fields.push_back(std::move(field));
    at += kDescriptorSize;
  }
  if (m_fields.empty()) {
    reason = "the table has no fields";
    return XB_ERR_DATA;
  }
  if (offset != m_recordLength) {
    reason = "the record length " + std::to_string(m_recordLength) + " is not the field lengths plus one (" +
             std::to_string(offset) + ")";
    return XB_ERR_DATA;
  }
  const uint64_t needed = m_headerLength + static_cast<uint64_t>(m_recordCount) * m_recordLength;
  if (needed > fileSize) {
    reason = "the header counts " + std::to_string(m_recordCount) + " records but the file holds " +
             std::to_string((fileSize - m_headerLength) / m_recordLength);
    return XB_ERR_DATA;
  }
  m_blank.assign(m_recordLength, ' ');
  m_current = m_blank.data();
  return XB_SUCCESS;
}

long DbfFile::go(uint32_t recNo, std::string& reason) {
  if (recNo == 0) {
    m_recNo = 0;
    m_current = m_blank.data();
    return XB_SUCCESS;
  }
  if (recNo > m_recordCount) {
    reason =
        "record " + std::to_string(recNo) + " is not in the table of " + std::to_string(m_recordCount) + " records";
    return XB_ERR_RECORD;
  }
  if (recNo < m_blockFirst || recNo >= m_blockFirst + m_blockCount) {
    uint32_t perBlock = kBlockBytes / m_recordLength;
    if (perBlock == 0) perBlock = 1;
    const uint32_t count = std::min(perBlock, m_recordCount - recNo + 1);
    const size_t bytes = static_cast<size_t>(count) * m_recordLength;
    m_block.resize(bytes);
    const off_t at = static_cast<off_t>(m_headerLength + static_cast<uint64_t>(recNo - 1) * m_recordLength);
    // A file cut since it was opened gives the records it still holds whole, and no others.
    const ssize_t got = readFully(m_fd, m_block.data(), bytes, at);
    if (got < static_cast<ssize_t>(m_recordLength)) {
      m_blockCount = 0;
      reason = "the file no longer holds record " + std::to_string(recNo);
      return XB_ERR_OPEN;
    }
    m_blockFirst = recNo;
    m_blockCount = static_cast<uint32_t>(static_cast<size_t>(got) / m_recordLength);
  }
  m_recNo = recNo;
  m_current = m_block.data() + static_cast<size_t>(recNo - m_blockFirst) * m_recordLength;
  return XB_SUCCESS;
}

}  // namespace xbase
