// GFontFile: the bytes of one font file on disk, read straight from the file while a name
// operation holds it open, and from a whole-file copy kept in memory after that. Every read is
// checked against the file's size before anything is allocated for it.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>

#include "corekit/CVemUString.h"
#include "drawcore/GArena.h"
#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT GFontFile {
 public:
  explicit GFontFile(const CVemUString& path);
  ~GFontFile();
  GFontFile(const GFontFile&) = delete;
  GFontFile& operator=(const GFontFile&) = delete;

  // Opens the file for reading and measures it when it is not open yet; false when it cannot be
  // opened or its size cannot be taken.
  bool open();
  void close();
  bool isOpen() const { return m_stream != nullptr; }
  bool hasCopy() const { return m_copy != nullptr; }

  // `length` bytes from `offset`: copied to `dst` and `dst` returned, or, with `dst` null, a
  // pointer to them (in a scratch chunk while the file is open, else in the whole-file copy, which
  // the first read with the file closed loads). Throws GFontFileError "bad offset+length" for bytes
  // outside the file and "bad buffer" when the file cannot be read at all; GOSException (kOS) when
  // a seek (detail: its result) or a read (detail -1) fails or the copy cannot be allocated.
  const void* read(uint32_t offset, uint32_t length, void* dst);

  // The size in bytes, -1 until the file has been opened once.
  int64_t size() const { return m_size; }
  const CVemUString& path() const { return m_path; }
  // Frees the chunks of reads served while the file was open.
  void releaseScratch() { m_scratch.reset(); }

 private:
  void checkBounds(uint32_t offset, uint32_t length) const;
  void loadCopy();

  CVemUString m_path;
  FILE* m_stream = nullptr;
  int64_t m_size = -1;
  std::unique_ptr<uint8_t[]> m_copy;
  GArena m_scratch{4096};
};

// Holds a font file open for the length of a name operation, unless its whole-file copy makes
// opening it needless, and closes it on every way out.
class DRAWCORE_EXPORT GFontFileSession {
 public:
  explicit GFontFileSession(GFontFile& file) : m_file(file), m_opened(!file.hasCopy() && file.open()) {}
  ~GFontFileSession() {
    if (m_opened) m_file.close();
  }
  GFontFileSession(const GFontFileSession&) = delete;
  GFontFileSession& operator=(const GFontFileSession&) = delete;

 private:
  GFontFile& m_file;
  bool m_opened;
};
