// The registered resource bundles of the container's message sink.
#include "requestbroker/ResourceBundles.h"

#include <unicode/ures.h>

#include <mutex>

#include "corekit/VemConsoleErrorHandler.h"
#include "corekit/VemFileSystem.h"

namespace requestbroker {

namespace {

// True when ICU opens the bundle from the folder, for the default locale or a fallback.
bool bundleOpens(const CVemUString& folder) {
  CVemUString path(folder);
  path.append(u'/');
  const char* name = path.getUTF8EncodedBuffer();
  if (!name) return false;
  UErrorCode status = U_ZERO_ERROR;
  UResourceBundle* bundle = ures_open(name, icu::Locale::getDefault().getName(), &status);
  if (bundle) ures_close(bundle);
  return U_SUCCESS(status);
}

}  // namespace

ResourceBundles::ResourceBundles(const CVemUString& localesDirectory) : m_localesDirectory(localesDirectory) {}

bool ResourceBundles::registerBundle(const CVemUString& name, const CVemUString& path) {
  if (name.isEmpty()) return false;
  CVemUString directory(path);
  if (!vemora_isPathAbsolute(path)) {
    directory = m_localesDirectory;
    if (!path.isEmpty()) directory.addFile(path);
  }
  CVemUString folder(directory);
  folder.addFile(name);
  if (!bundleOpens(folder)) return false;
  CVemUString nameCopy(name);
  const char* utf8 = nameCopy.getUTF8EncodedBuffer();
  std::string key = utf8 ? utf8 : "";
  std::unique_lock<std::shared_mutex> writing(m_lock);
  for (const Entry& entry : m_entries)
    if (entry.name == key) return false;
  m_entries.push_back(Entry{key, std::make_unique<VemMessageCatalog>(directory)});
  return true;
}

void ResourceBundles::format(CVemUString& out, const char* bundle, const char* key, const icu::Formattable* a0,
                             const icu::Formattable* a1, const icu::Formattable* a2) const {
  {
    std::shared_lock<std::shared_mutex> reading(m_lock);
    for (const Entry& entry : m_entries)
      if (bundle && entry.name == bundle) {
        entry.catalog->format(out, bundle, key, a0, a1, a2);
        return;
      }
  }
  out = key ? key : "";
  CVemUString arguments;
  if (vemora_formatArguments(arguments, a0, a1, a2)) out.append(arguments);
}

}  // namespace requestbroker
