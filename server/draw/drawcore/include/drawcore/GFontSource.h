// GFontStream and GFontSource: one face of a TrueType font file, answering name queries from the
// file's `name` table and serving the file's bytes to the glyph machinery.
#pragma once
#include <cstdint>
#include <vector>

#include <unicode/umachine.h>

#include "corekit/CVemUString.h"
#include "drawcore/drawcore_export.h"

// The byte source interface of a face.
class DRAWCORE_EXPORT GFontStream {
 public:
  virtual void releaseScratch() = 0;
  virtual ~GFontStream();
  virtual int32_t getFaceIndex() const { return 0; }
  // Writes the name of `kind` (GFontSource::NameKind) to `out`, which holds at least
  // GFontSource::kNameUnits units, and returns its length in UTF-16 units (0: no such name).
  virtual int32_t getName(int32_t kind, UChar* out) = 0;
  // Whether the face answers to the zero-terminated `name` of `kind` with `style` (-1: any).
  virtual bool matchesName(int32_t kind, const UChar* name, int32_t style) = 0;
  virtual int64_t getFileSize() = 0;
  // `length` bytes from `offset`, into `dst` or, with `dst` null, in memory the source keeps.
  virtual const void* readBytes(uint32_t offset, uint32_t length, void* dst) = 0;
};

class DRAWCORE_EXPORT GFontSource : public GFontStream {
 public:
  enum NameKind : int32_t { kFamilyName = 0, kSubfamilyName = 1, kFullName = 2, kPostScriptName = 3 };
  enum Style : int32_t { kAnyStyle = -1, kRegular = 0, kBold = 1, kItalic = 2, kBoldItalic = 3 };
  // The format tag of every source built here ("true"); the glyph bridge treats "typ1" as Type 1.
  static constexpr uint32_t kTrueTypeFormat = 0x74727565;
  // A name read from a file passes through 128 bytes: at most 63 UTF-16 units and the terminator.
  // Longer names are cut there.
  static constexpr int32_t kNameUnits = 64;

  int32_t getName(int32_t kind, UChar* out) override;
  bool matchesName(int32_t kind, const UChar* name, int32_t style) override;

  // The face's offset table and table directory, read on first use and kept. Throws like readBytes.
  virtual const std::vector<uint8_t>& getTableDirectory();
  // The offset of table `tag` in a directory and, through `length`, its length; 0 when absent.
  static uint32_t findTable(const std::vector<uint8_t>& directory, uint32_t tag, uint32_t* length);

  // The path of the font file the face is read from.
  virtual const CVemUString& filePath() const = 0;

  int32_t id() const { return m_id; }
  uint32_t format() const { return m_format; }
  const UChar* fullName() const { return m_fullName; }
  const UChar* familyName() const { return m_familyName; }
  int32_t style() const { return m_style; }

 protected:
  explicit GFontSource(uint32_t format);

  // Reads the name of `kind` into `out` (kNameUnits units); the length in units, 0 when the file
  // has no name table or no such name.
  int32_t readNameRecord(int32_t kind, UChar* out);
  // Whether the first record of `kind` at the first language level that has one holds `name`
  // exactly (the same text, case included).
  bool nameRecordEquals(int32_t kind, const UChar* name);
  // Fills the full and family names and the style from the name table (the file must be
  // readable: open or copied).
  void readNames();
  // Compares with the stored full or family name ignoring case, and the style for kind 0; opens
  // the file for kinds 1 and 3 through `nameRecordEquals`. The concrete sources call it with
  // their file held open.
  bool matchesStoredOrRecord(int32_t kind, const UChar* name, int32_t style);
  // Copies the stored full name to `out` (kNameUnits units); its length.
  int32_t copyFullName(UChar* out) const;
  // Where the face's offset table starts in the file.
  virtual uint32_t faceOffset() const { return 0; }

 private:
  struct NameTable;
  class BusyScope;
  int32_t readStyleFromName();
  // Calls `use` with the name table's bytes held by a busy scope; false when there is none.
  template <class Use>
  bool withNameTable(Use use);

  int32_t m_id;
  uint32_t m_format;
  int32_t m_busyCount = 0;
  // The name table's bytes while a name operation is under way (see withNameTable).
  bool m_nameTableRead = false;
  const uint8_t* m_nameTable = nullptr;
  uint32_t m_nameTableLength = 0;
  std::vector<uint8_t> m_tableDirectory;
  bool m_haveDirectory = false;
  UChar m_fullName[kNameUnits] = {};
  UChar m_familyName[kNameUnits] = {};
  int32_t m_style = kRegular;
};
