// Folder iteration over corekit's VemDirBrowser (sorted names, no "." or ".."), the extension
// filter and the system font folder.
#include "drawcore/GFolderIterator.h"

#include <unicode/uchar.h>

#include <mutex>

#include "corekit/VemDirBrowser.h"
#include "corekit/VemStreamIo.h"
#include "drawcore/GFontFileError.h"

namespace {

std::mutex& systemFolderLock() {
  static std::mutex lock;
  return lock;
}

CVemUString& systemFolder() {
  static CVemUString folder(u"/usr/share/fonts/truetype/dejavu");
  return folder;
}

}  // namespace

GFolderIterator::GFolderIterator(const UChar* folder) { setFolder(folder); }

GFolderIterator::~GFolderIterator() = default;

bool GFolderIterator::setFolder(const UChar* folder) {
  closeSearch();
  m_folder = folder ? CVemUString(folder) : CVemUString();
  m_more = true;
  if (m_folder.length() > kMaxFolderUnits) {
    m_folder.remove();
    m_more = false;
    return false;
  }
  return true;
}

bool GFolderIterator::setSystemFolder() {
  CVemUString folder = getSystemFontFolder();
  return setFolder(folder.getTerminatedBuffer());
}

void GFolderIterator::rewind() {
  closeSearch();
  m_more = true;
}

void GFolderIterator::closeSearch() { m_search.reset(); }

bool GFolderIterator::next() {
  if (!m_more) return false;
  if (!m_search) {
    m_search = std::make_unique<VemDirBrowser>(m_folder);
    if (!m_folder.isEmpty() && m_search->findFirst()) return true;
  } else if (m_search->findNext()) {
    return true;
  }
  closeSearch();
  m_more = false;
  return false;
}

bool GFolderIterator::nextWithExtension(const UChar* extension) {
  while (next()) {
    const CVemUString& name = m_search->getName();
    for (int32_t i = name.length() - 1; i >= 1; --i) {
      if (name.charAt(i) != u'.') continue;
      CVemUString tail(icu::UnicodeString(name, i));
      if (compareNoCase(tail.getTerminatedBuffer(), extension) == 0) return true;
      break;
    }
  }
  return false;
}

const CVemUString& GFolderIterator::currentName() const {
  if (!m_more || !m_search) throw GFontFileError("end of folder");
  return m_search->getName();
}

const CVemUString& GFolderIterator::currentPath() {
  const CVemUString& name = currentName();
  m_path = m_folder;
  m_path.addFile(name);
  return m_path;
}

int GFolderIterator::compareNoCase(const UChar* a, const UChar* b) {
  for (;; ++a, ++b) {
    const int difference = static_cast<int>(u_tolower(*a)) - static_cast<int>(u_tolower(*b));
    if (difference != 0 || *a == 0) return difference;
  }
}

FILE* openFontFile(const CVemUString& path, int mode) { return vemora_fopen(path, mode == 1 ? "wb" : "rb"); }

CVemUString getSystemFontFolder() {
  std::lock_guard<std::mutex> hold(systemFolderLock());
  return systemFolder();
}

void setSystemFontFolder(const CVemUString& folder) {
  std::lock_guard<std::mutex> hold(systemFolderLock());
  systemFolder() = folder;
}
