// CShpRecordFile: layouts, header and index checks, record framing, writing through EFile.
#include "shapeaccess/CShpRecordFile.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <new>

#include "ByteOrder.h"
#include "corekit/EFile.h"

using shapeaccess::loadI32;
using shapeaccess::storeI32;

namespace {

const int kIndexEntrySize = 8;
const int kFramingSize = 8;
// Records up to this size are read with their framing in one call.
const int kSmallRecord = 1024;
const int kIndexedCode = 9994;

bool isFileCode(int32_t code) { return code >= 9991 && code <= 9994; }

// The header's fixed values: code, version, fixed length, zero, zero, zero, file length in words.
enum HeaderField { kCode = 0, kVersion = 4, kFixedLength = 8, kFileLength = 24 };

}  // namespace

CShpRecordFile::CShpRecordFile(const CVemUString& path) : m_path(path) {}

CShpRecordFile::~CShpRecordFile() { close(); }

CVemUString CShpRecordFile::indexPathOf(const CVemUString& path) {
  CVemUString index(path);
  const int32_t n = index.length();
  if (n == 0) return index;
  if (n > 6 && index.endsWith(icu::UnicodeString(u".adf"))) {
    index.insert(n - 4, u'x');
  } else {
    index.replace(n - 1, 1, u'x');
  }
  return index;
}

int CShpRecordFile::failedRead(VirtualFileHandle file) const {
  return Virtualferror(file) == SHP_CHANGED ? SHP_CHANGED : SHP_FAILURE;
}

// Detects the layout from the first 260 bytes and reads the 100-byte header at its base.
int CShpRecordFile::readHeader(VirtualFileHandle file, unsigned char* header, int64_t& length, int64_t& base,
                               bool& bigEndian) const {
  length = Virtualfilelength(file);
  if (length < 0) return SHP_FAILURE;
  unsigned char first[PREFIX_SIZE + 4];
  const size_t got = Virtualfread(first, 1, sizeof first, file);
  if (Virtualferror(file)) return SHP_CHANGED;
  if (got == sizeof first && shapeaccess::loadU16LE(first) == 1024 && isFileCode(loadI32(first + PREFIX_SIZE, false))) {
    base = PREFIX_SIZE;
    bigEndian = false;
  } else if (got >= 4 && isFileCode(loadI32(first, true))) {
    base = 0;
    bigEndian = true;
  } else {
    return SHP_FAILURE;
  }
  if (length < base + HEADER_SIZE) return SHP_FAILURE;
  if (Virtualfseek(file, static_cast<long>(base), 0) != 0 || Virtualfread(header, HEADER_SIZE, 1, file) != 1)
    return failedRead(file);
  return SHP_SUCCESS;
}

int CShpRecordFile::open(int kind, int watch) {
  close();
  m_kind = kind;
  m_mainRead = Virtualfopen(m_path, "r", watch);
  if (!m_mainRead) return Virtualferror(nullptr) == SHP_CHANGED ? SHP_CHANGED : SHP_FAILURE;
  int rc = readHeader(m_mainRead, m_mainHeader, m_mainLength, m_base, m_bigEndian);
  if (rc == SHP_SUCCESS) {
    m_code = loadI32(m_mainHeader + kCode, m_bigEndian);
    m_version = loadI32(m_mainHeader + kVersion, m_bigEndian);
    m_fixedLength = loadI32(m_mainHeader + kFixedLength, m_bigEndian);
    if (kind == KIND_INDEXED && m_fixedLength <= 0) rc = loadIndex(watch);
  }
  if (rc != SHP_SUCCESS) close();
  return rc;
}

// Reads the index file's header and every entry; the entries stay in memory and the file is
// closed again. The record count comes from the index header and must fit in the file.
int CShpRecordFile::loadIndex(int watch) {
  VirtualFileHandle file = Virtualfopen(indexPathOf(m_path), "r", watch);
  if (!file) return Virtualferror(nullptr) == SHP_CHANGED ? SHP_CHANGED : SHP_FAILURE;
  int64_t length = 0, base = 0;
  bool bigEndian = true;
  int rc = readHeader(file, m_indexHeader, length, base, bigEndian);
  if (rc == SHP_SUCCESS && (base != m_base || bigEndian != m_bigEndian)) rc = SHP_FAILURE;
  if (rc == SHP_SUCCESS) {
    const int64_t declared = int64_t{loadI32(m_indexHeader + kFileLength, m_bigEndian)} * 2;
    if (declared < HEADER_SIZE || base + declared > length) {
      rc = SHP_FAILURE;
    } else {
      const int64_t count = (declared - HEADER_SIZE) / kIndexEntrySize;
      try {
        std::vector<unsigned char> raw(static_cast<size_t>(count) * kIndexEntrySize);
        if (count > 0 && Virtualfread(raw.data(), raw.size(), 1, file) != 1) {
          rc = failedRead(file);
        } else {
          m_index.resize(static_cast<size_t>(count));
          for (size_t i = 0; i < m_index.size(); ++i) {
            const unsigned char* e = raw.data() + i * kIndexEntrySize;
            m_index[i].offset = base + int64_t{loadI32(e, m_bigEndian)} * 2;
            m_index[i].length = loadI32(e + 4, m_bigEndian);
          }
        }
      } catch (const std::bad_alloc&) {
        m_index.clear();
        rc = SHP_FAILURE;
      }
    }
  }
  Virtualfclose(file);
  return rc;
}

int CShpRecordFile::getRecordLength(int i) const {
  if (i < 0 || i >= getRecordCount()) return 0;
  const int32_t words = m_index[static_cast<size_t>(i)].length;
  // A negative stored length means an empty record; one beyond what 31 bits hold in bytes
  // cannot lie in the file and is refused when read.
  if (words <= 0) return 0;
  return words > std::numeric_limits<int32_t>::max() / 2 ? std::numeric_limits<int32_t>::max() : words * 2;
}

int64_t CShpRecordFile::getRecordOffset(int i) const {
  if (i <= 0 || i >= getRecordCount()) return m_base + HEADER_SIZE;
  return m_index[static_cast<size_t>(i)].offset;
}

int CShpRecordFile::checkRecord(int i) const {
  if (!m_mainRead || i < 0 || i >= getRecordCount()) return SHP_FAILURE;
  const int64_t offset = getRecordOffset(i);
  return offset < m_base + HEADER_SIZE || offset + kFramingSize + getRecordLength(i) > m_mainLength ? SHP_FAILURE
                                                                                                    : SHP_SUCCESS;
}

int CShpRecordFile::readRecord(int i, void* buffer, int length) {
  m_lastEmpty = 0;
  if (length < 0 || checkRecord(i) != SHP_SUCCESS) return SHP_FAILURE;
  const int64_t offset = getRecordOffset(i);
  if (offset + kFramingSize + length > m_mainLength) return SHP_FAILURE;
  if (Virtualfseek(m_mainRead, static_cast<long>(offset), 0) != 0) return failedRead(m_mainRead);
  // A small record comes with its framing in one read, the usual case of index records.
  const bool together = length <= kSmallRecord;
  unsigned char small[kFramingSize + kSmallRecord];
  if (Virtualfread(small, together ? kFramingSize + static_cast<size_t>(length) : kFramingSize, 1, m_mainRead) != 1)
    return failedRead(m_mainRead);
  const int32_t words = loadI32(small + 4, m_bigEndian);
  if (words < 1) {
    m_lastEmpty = 1;
    return SHP_SUCCESS;
  }
  // Never more than the record holds.
  if (int64_t{length} > int64_t{words} * 2) return SHP_FAILURE;
  if (together) {
    if (length > 0) std::memcpy(buffer, small + kFramingSize, static_cast<size_t>(length));
  } else if (Virtualfread(buffer, static_cast<size_t>(length), 1, m_mainRead) != 1) {
    return failedRead(m_mainRead);
  }
  return SHP_SUCCESS;
}

int CShpRecordFile::create(int version, int deleteOnClose, int kind, int fixedLength) {
  close();
  m_kind = kind;
  m_code = kind == KIND_INDEXED ? (fixedLength <= 0 ? kIndexedCode : 9993) : (fixedLength <= 0 ? 9992 : 9991);
  m_version = version;
  m_fixedLength = fixedLength;
  m_base = 0;
  m_bigEndian = true;
  m_deleteOnClose = deleteOnClose;
  std::memset(m_mainHeader, 0, sizeof m_mainHeader);
  storeI32(m_mainHeader + kCode, m_code, true);
  storeI32(m_mainHeader + kVersion, version, true);
  storeI32(m_mainHeader + kFixedLength, fixedLength, true);
  std::memcpy(m_indexHeader, m_mainHeader, sizeof m_indexHeader);
  m_mainLength = HEADER_SIZE;
  m_writeMode = 1;
  bool ok = false;
  try {
    // EFile's class allocator answers null when memory runs out.
    m_mainWrite.reset(new EFile(m_path));
    ok = m_mainWrite && m_mainWrite->Create(1, deleteOnClose) != 0;
    if (ok && m_code == kIndexedCode) {
      m_indexWrite.reset(new EFile(indexPathOf(m_path)));
      ok = m_indexWrite && m_indexWrite->Create(1, deleteOnClose) != 0;
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  if (ok && writeHeaders()) return 1;
  close();
  return 0;
}

int CShpRecordFile::writeAt(EFile& file, int64_t offset, const void* data, int length) {
  if (!file.Seek(static_cast<unsigned long>(offset), EFile::Begin)) return 0;
  return length == 0 || file.Write(data, static_cast<unsigned long>(length)) == length ? 1 : 0;
}

// Both headers with the lengths written so far.
int CShpRecordFile::writeHeaders() {
  storeI32(m_mainHeader + kFileLength, static_cast<int32_t>(m_mainLength / 2), true);
  if (!m_mainWrite || !writeAt(*m_mainWrite, 0, m_mainHeader, HEADER_SIZE)) return 0;
  if (!m_indexWrite) return 1;
  const int64_t indexLength = HEADER_SIZE + int64_t{getRecordCount()} * kIndexEntrySize;
  storeI32(m_indexHeader + kFileLength, static_cast<int32_t>(indexLength / 2), true);
  return writeAt(*m_indexWrite, 0, m_indexHeader, HEADER_SIZE);
}

int CShpRecordFile::writeRecord(int i, const void* buffer, int length) {
  const int count = getRecordCount();
  if (!m_writeMode || !m_indexWrite || i < 0 || i > count || length < 0 || length % 2 != 0) return 0;
  int64_t offset = m_mainLength;
  if (i < count) {
    offset =
        i == 0 ? int64_t{HEADER_SIZE}
               : m_index[static_cast<size_t>(i - 1)].offset + kFramingSize + m_index[static_cast<size_t>(i - 1)].length;
  }
  // Offsets and lengths are stored in 16-bit words in 32-bit values.
  const int64_t end = offset + kFramingSize + length;
  if (end / 2 > std::numeric_limits<int32_t>::max() || i == std::numeric_limits<int32_t>::max()) return 0;
  try {
    if (i == count) m_index.push_back({offset, length});
  } catch (const std::bad_alloc&) {
    return 0;
  }
  m_index[static_cast<size_t>(i)] = {offset, length};
  unsigned char framing[kFramingSize];
  storeI32(framing, i + 1, true);
  storeI32(framing + 4, length / 2, true);
  unsigned char entry[kIndexEntrySize];
  storeI32(entry, static_cast<int32_t>(offset / 2), true);
  storeI32(entry + 4, length / 2, true);
  m_mainLength = std::max(m_mainLength, end);
  return writeAt(*m_mainWrite, offset, framing, kFramingSize) &&
                 writeAt(*m_mainWrite, offset + kFramingSize, buffer, length) &&
                 writeAt(*m_indexWrite, HEADER_SIZE + int64_t{i} * kIndexEntrySize, entry, kIndexEntrySize)
             ? 1
             : 0;
}

int CShpRecordFile::appendRecord(const void* buffer, int length) {
  const int i = getRecordCount();
  return writeRecord(i, buffer, length) ? i : -1;
}

int CShpRecordFile::getUserHeader(void* buffer, int length) const {
  const int n = std::clamp(length, 0, static_cast<int>(USER_HEADER_SIZE));
  std::memcpy(buffer, m_mainHeader + USER_HEADER_OFFSET, static_cast<size_t>(n));
  return n;
}

int CShpRecordFile::setUserHeader(const void* buffer, int length) {
  const int n = std::clamp(length, 0, static_cast<int>(USER_HEADER_SIZE));
  std::memcpy(m_mainHeader + USER_HEADER_OFFSET, buffer, static_cast<size_t>(n));
  std::memcpy(m_indexHeader + USER_HEADER_OFFSET, buffer, static_cast<size_t>(n));
  return m_writeMode ? writeHeaders() : 1;
}

int CShpRecordFile::close() {
  int ok = 1;
  if (m_writeMode) {
    ok = writeHeaders();
    for (auto* file : {&m_mainWrite, &m_indexWrite}) {
      if (!*file) continue;
      try {
        (*file)->Close();
        if ((*file)->GetLastError() == EFile::WriteFailed) ok = 0;
      } catch (const std::bad_alloc&) {
        // Deleting a delete-on-close file needs its path in the system's form.
        ok = 0;
      }
      file->reset();
    }
  }
  if (m_mainRead) Virtualfclose(m_mainRead);
  m_mainRead = nullptr;
  m_writeMode = 0;
  m_lastEmpty = 0;
  m_mainLength = 0;
  std::vector<IndexEntry>().swap(m_index);
  return ok;
}

int CShpRecordFile::deleteFiles() {
  close();
  try {
    EFile main(m_path);
    if (!main.Delete()) return 0;
    EFile index(indexPathOf(m_path));
    return index.Delete() ? 1 : 0;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

int CShpRecordFile::getLastWriteTime(unsigned long& low, unsigned long& high) {
  if (m_mainRead) return Virtualfwritetime(m_mainRead, &low, &high);
  if (m_mainWrite) return m_mainWrite->GetLastWriteTime(low, high);
  low = 0;
  high = 0;
  return 0;
}
