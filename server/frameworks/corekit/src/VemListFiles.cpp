// vemora_listFiles: the matching files of a folder tree, with the wildcard match of full paths.
#include <sys/stat.h>
#include <unicode/uchar.h>

#include <set>
#include <utility>

#include "VemOsPath.h"
#include "WildcardMatch.h"
#include "corekit/VemDirBrowser.h"

namespace {

// Case-sensitive wildcard match of UTF-16 texts: '*' any run, '?' any one character, '#' one
// decimal digit.
bool matchMask(const icu::UnicodeString& text, const icu::UnicodeString& mask) {
  return corekit::wildcardMatch(text, mask, [&](int32_t k, int32_t t) {
    const UChar c = mask[k];
    return c == u'?' || (c == u'#' ? u_isdigit(text[t]) != 0 : c == text[t]);
  });
}

using FolderId = std::pair<dev_t, ino_t>;

void listFolder(CVemUStringArray& out, const CVemUString& directory, const CVemUString* mask, bool recurse,
                std::set<FolderId>& seen) {
  struct stat st;
  if (::stat(vemos::osPath(directory).c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return;
  if (!seen.insert({st.st_dev, st.st_ino}).second) return;
  VemDirBrowser browser(directory);
  for (int more = browser.findFirst(); more; more = browser.findNext()) {
    CVemUString path(directory);
    path.addFile(browser.getName());
    if (::stat(vemos::osPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
      if (recurse) listFolder(out, path, mask, recurse, seen);
      continue;
    }
    if (mask && !matchMask(path, *mask)) continue;
    // add trims white space, which a file name may hold at either end: the slot gets the path as it is.
    const int before = out.getCount();
    out.add(path);
    if (out.getCount() > before) out.set(path, before);
  }
}

}  // namespace

void vemora_listFiles(CVemUStringArray& out, const CVemUString& directory, const char* mask, bool recurse) {
  CVemUString converted;
  const bool masked = mask && *mask;
  if (masked) converted = CVemUString(mask);
  std::set<FolderId> seen;
  listFolder(out, directory, masked ? &converted : nullptr, recurse, seen);
}
