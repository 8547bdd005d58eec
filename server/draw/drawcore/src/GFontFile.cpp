// Bounded reads of a font file, from the open file or from its whole-file copy.
#include "drawcore/GFontFile.h"

#include <cstring>
#include <new>

#include "corekit/VemStreamIo.h"
#include "drawcore/GException.h"
#include "drawcore/GFolderIterator.h"
#include "drawcore/GFontFileError.h"

GFontFile::GFontFile(const CVemUString& path) : m_path(path) {}

GFontFile::~GFontFile() { close(); }

bool GFontFile::open() {
  if (m_stream) return true;
  m_stream = openFontFile(m_path, 0);
  if (!m_stream) return false;
  long end = -1;
  if (vemora_fseek(m_stream, 0, SEEK_END) == 0) end = vemora_ftell(m_stream);
  if (end < 0) {
    close();
    return false;
  }
  m_size = end;
  return true;
}

void GFontFile::close() {
  if (m_stream) vemora_fclose(m_stream);
  m_stream = nullptr;
}

void GFontFile::checkBounds(uint32_t offset, uint32_t length) const {
  if (static_cast<uint64_t>(offset) + length > static_cast<uint64_t>(m_size)) throw GFontFileError("bad offset+length");
}

const void* GFontFile::read(uint32_t offset, uint32_t length, void* dst) {
  if (m_stream) {
    // The size is checked first so that a length read from a corrupt file never sizes an
    // allocation larger than the file.
    checkBounds(offset, length);
    const int seek = vemora_fseek(m_stream, static_cast<long>(offset), SEEK_SET);
    if (seek != 0) throw GOSException(seek);
    void* target = dst ? dst : m_scratch.alloc(static_cast<int32_t>(length));
    if (length > 0 && vemora_fread(target, 1, length, m_stream) != static_cast<long>(length)) throw GOSException(-1);
    return target;
  }
  if (!m_copy) loadCopy();
  if (!m_copy) throw GFontFileError("bad buffer");
  checkBounds(offset, length);
  if (!dst) return m_copy.get() + offset;
  if (length > 0) std::memcpy(dst, m_copy.get() + offset, length);
  return dst;
}

void GFontFile::loadCopy() {
  if (!open()) return;
  // The file is closed again on every way out: the copy serves all later reads.
  struct Closer {
    GFontFile& file;
    ~Closer() { file.close(); }
  } closer{*this};
  const int seek = vemora_fseek(m_stream, 0, SEEK_SET);
  if (seek != 0) throw GOSException(seek);
  std::unique_ptr<uint8_t[]> copy(new (std::nothrow) uint8_t[m_size > 0 ? static_cast<size_t>(m_size) : 1]);
  if (!copy) throw GOSException(-1);
  if (m_size > 0 && vemora_fread(copy.get(), 1, static_cast<size_t>(m_size), m_stream) != m_size)
    throw GOSException(-1);
  m_copy = std::move(copy);
}
