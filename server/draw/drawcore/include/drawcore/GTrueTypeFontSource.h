// GTrueTypeFontSource: the one face of a .ttf file.
#pragma once
#include "corekit/CVemUString.h"
#include "drawcore/GFontFile.h"
#include "drawcore/GFontSource.h"
#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT GTrueTypeFontSource : public GFontSource {
 public:
  // Reads the full and family names and the style with the file open, and closes it again. A file
  // that does not open still gives a source, with empty names, style 0 and size -1. A file too
  // short or corrupt for its own tables throws (GException, GFontFileError or std::bad_alloc).
  GTrueTypeFontSource(const CVemUString& path, uint32_t format);
  ~GTrueTypeFontSource() override;

  void releaseScratch() override;
  // Kind 2 from the stored full name; other kinds read with the file open for the call.
  int32_t getName(int32_t kind, UChar* out) override;
  bool matchesName(int32_t kind, const UChar* name, int32_t style) override;
  int64_t getFileSize() override { return m_file.size(); }
  const void* readBytes(uint32_t offset, uint32_t length, void* dst) override;

  const CVemUString& filePath() const override { return m_file.path(); }

 private:
  GFontFile m_file;
};
