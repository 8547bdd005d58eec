// Folder searches over opendir: the matching names of one folder, read at once and sorted.
#include "corekit/VemDirBrowser.h"

#include <dirent.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <memory>

#include "VemOsPath.h"
#include "WildcardMatch.h"

namespace {

struct DirClose {
  void operator()(DIR* d) const { ::closedir(d); }
};

// The wildcard match of folder searches: '*' any run, '?' one character, case ignored.
bool matchesIgnoringCase(const icu::UnicodeString& name, const icu::UnicodeString& mask) {
  if (mask == icu::UnicodeString(u"*.*")) return true;
  return corekit::wildcardMatch(name, mask, [&](int32_t k, int32_t t) {
    return mask[k] == u'?' || u_foldCase(mask[k], U_FOLD_CASE_DEFAULT) == u_foldCase(name[t], U_FOLD_CASE_DEFAULT);
  });
}

}  // namespace

VemDirBrowser::VemDirBrowser(const CVemUString& directory) : m_directory(directory), m_mask(u"*") {}

VemDirBrowser::~VemDirBrowser() { close(); }

void VemDirBrowser::setMask(const CVemUString& mask) { m_mask = mask; }

void VemDirBrowser::close() {
  m_entries.clear();
  m_next = 0;
}

int VemDirBrowser::findFirst() {
  close();
  std::unique_ptr<DIR, DirClose> dir(::opendir(vemos::osPath(m_directory).c_str()));
  if (!dir) return 0;
  while (const dirent* entry = ::readdir(dir.get())) {
    CVemUString name;
    name.setUTF8String(entry->d_name);
    if (name == icu::UnicodeString(u".") || name == icu::UnicodeString(u"..")) continue;
    if (matchesIgnoringCase(name, m_mask)) m_entries.push_back(name);
  }
  std::sort(m_entries.begin(), m_entries.end(),
            [](const CVemUString& a, const CVemUString& b) { return a.compare(b) < 0; });
  return findNext();
}

int VemDirBrowser::findNext() {
  if (m_next >= m_entries.size()) return 0;
  m_name = m_entries[m_next++];
  return 1;
}
