// The face of a .ttf file: names read with the file open, bytes from the file or its copy.
#include "drawcore/GTrueTypeFontSource.h"

GTrueTypeFontSource::GTrueTypeFontSource(const CVemUString& path, uint32_t format) : GFontSource(format), m_file(path) {
  GFontFileSession session(m_file);
  if (m_file.isOpen()) readNames();
}

GTrueTypeFontSource::~GTrueTypeFontSource() = default;

void GTrueTypeFontSource::releaseScratch() { m_file.releaseScratch(); }

int32_t GTrueTypeFontSource::getName(int32_t kind, UChar* out) {
  if (kind == kFullName) return copyFullName(out);
  GFontFileSession session(m_file);
  return readNameRecord(kind, out);
}

bool GTrueTypeFontSource::matchesName(int32_t kind, const UChar* name, int32_t style) {
  if (kind == kFullName || kind == kFamilyName) return matchesStoredOrRecord(kind, name, style);
  GFontFileSession session(m_file);
  return matchesStoredOrRecord(kind, name, style);
}

const void* GTrueTypeFontSource::readBytes(uint32_t offset, uint32_t length, void* dst) {
  return m_file.read(offset, length, dst);
}
