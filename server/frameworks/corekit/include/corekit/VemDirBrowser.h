// Listing of folders: VemDirBrowser walks the entries of one folder that match a wildcard
// mask, and vemora_listFiles collects the matching files of a folder tree.
#pragma once
#include <vector>

#include "corekit/CVemUString.h"
#include "corekit/CVemUStringArray.h"
#include "corekit/VemMemory.h"
#include "corekit/corekit_export.h"

// The entries come in the order of their names (UTF-16 code units), "." and ".." never. The
// mask matches names ignoring case, as folder searches did where this code was first
// written: "*" any run of characters, "?" any one character, and "*.*" every name.
class COREKIT_EXPORT VemDirBrowser {
 public:
  VEM_CLASS_ALLOCATOR

  explicit VemDirBrowser(const CVemUString& directory);
  virtual ~VemDirBrowser();
  VemDirBrowser(const VemDirBrowser&) = delete;
  VemDirBrowser& operator=(const VemDirBrowser&) = delete;

  // The mask of the next findFirst; "*" until set.
  void setMask(const CVemUString& mask);
  // Starts a new search: 1 at the first matching entry, 0 when the folder cannot be read or
  // holds none. Every call searches the folder afresh with the current mask.
  int findFirst();
  // 1 at the next matching entry, 0 at the end.
  int findNext();
  // The current entry's name, without the folder.
  CVemUString& getName() { return m_name; }

 protected:
  // Ends the search.
  void close();

 private:
  CVemUString m_directory;
  CVemUString m_mask;
  CVemUString m_name;
  std::vector<CVemUString> m_entries;
  size_t m_next = 0;
};

// Appends to `out` the full path (the folder joined with the name) of every file of
// `directory` that matches `mask` (8-bit text in the default code page; null or empty: every
// file), and with `recurse` of every file of its subfolders, each folder in name order. A
// missing folder adds nothing; a folder reached twice through links is listed once. The mask
// is matched against the full path, case-sensitively: "*" matches any run of characters, "?"
// any one character, "#" one decimal digit, any other character itself.
COREKIT_EXPORT void vemora_listFiles(CVemUStringArray& out, const CVemUString& directory, const char* mask,
                                     bool recurse);
