// GFolderIterator: walks the entries of one font folder in name order, with the case-insensitive
// extension filter the font manager scans with, and the process-wide system font folder.
#pragma once
#include <cstdint>
#include <cstdio>
#include <memory>

#include "corekit/CVemUString.h"
#include "drawcore/drawcore_export.h"

class VemDirBrowser;

class DRAWCORE_EXPORT GFolderIterator {
 public:
  // The folder path buffer of the stored layout: 520 UTF-16 units with the terminator, of which a
  // search appends two ("/*"); longer folders are refused.
  static constexpr int32_t kPathUnits = 520;
  static constexpr int32_t kMaxFolderUnits = kPathUnits - 3;

  // `folder` may be null (no folder: the first next() answers false).
  explicit GFolderIterator(const UChar* folder = nullptr);
  ~GFolderIterator();
  GFolderIterator(const GFolderIterator&) = delete;
  GFolderIterator& operator=(const GFolderIterator&) = delete;

  // Starts over on `folder` (empty for null). A folder longer than kMaxFolderUnits is refused:
  // false, and the iteration is over at once.
  bool setFolder(const UChar* folder);
  // Starts over on the system font folder (see getSystemFontFolder).
  bool setSystemFolder();
  // Starts over on the same folder.
  void rewind();
  // Advances to the next entry; false at the end and on every call after it until a restart.
  bool next();
  // Advances with next() until an entry's extension (from its last '.', not a leading one) equals
  // `extension` (dot included, such as u".ttf") ignoring case.
  bool nextWithExtension(const UChar* extension);
  // The current entry's name; throws GFontFileError("end of folder") when the iteration is over.
  const CVemUString& currentName() const;
  // The folder joined with the current name by '/'; throws like currentName.
  const CVemUString& currentPath();
  const CVemUString& folder() const { return m_folder; }

  // Compares zero-terminated texts unit by unit after u_tolower, stopping at the first difference
  // or at the end of `a`: 0 when equal.
  static int compareNoCase(const UChar* a, const UChar* b);

 private:
  void closeSearch();

  CVemUString m_folder;
  CVemUString m_path;
  std::unique_ptr<VemDirBrowser> m_search;
  bool m_more = true;
};

// Opens a font file: mode 1 for writing ("wb"), any other for reading ("rb"), through the
// frameworks' stream layer. Null when it cannot be opened.
DRAWCORE_EXPORT FILE* openFontFile(const CVemUString& path, int mode);

// The system font folder scanned before the configured ones: one process-wide folder, by default
// the folder of the system's DejaVu faces. Settable (tests point it at a fixture folder); the
// font list scanned before a change keeps its faces until it is dropped.
DRAWCORE_EXPORT CVemUString getSystemFontFolder();
DRAWCORE_EXPORT void setSystemFontFolder(const CVemUString& folder);
