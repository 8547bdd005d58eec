// VemMessageCatalog: resource-bundle lookup with the key-and-arguments fallback.
#include "corekit/VemMessageCatalog.h"

#include <dlfcn.h>
#include <unicode/msgfmt.h>
#include <unicode/ures.h>

#include <cstdlib>

#include "corekit/VemConsoleErrorHandler.h"

VemMessageCatalog::VemMessageCatalog(const CVemUString& directory, const icu::Locale& locale) : m_locale(locale) {
  CVemUString corrected(directory);
  corrected.correctPath();
  corrected.toUTF8String(m_directory);
}

VemMessageCatalog::~VemMessageCatalog() {
  for (auto& entry : m_bundles)
    if (entry.second) ures_close(entry.second);
}

UResourceBundle* VemMessageCatalog::bundleFor(const char* bundle) {
  VemLock guard(m_lock);
  auto found = m_bundles.find(bundle);
  if (found != m_bundles.end()) return found->second;
  // A path ending in a separator names a folder of <locale>.res files.
  std::string path = m_directory + "/" + bundle + "/";
  UErrorCode status = U_ZERO_ERROR;
  UResourceBundle* opened = ures_open(path.c_str(), m_locale.getName(), &status);
  if (U_FAILURE(status)) {
    if (opened) ures_close(opened);
    opened = nullptr;
  }
  m_bundles[bundle] = opened;
  return opened;
}

int VemMessageCatalog::format(CVemUString& out, const char* bundle, const char* key, const icu::Formattable* a0,
                              const icu::Formattable* a1, const icu::Formattable* a2) {
  UResourceBundle* resources = (bundle && key) ? bundleFor(bundle) : nullptr;
  if (resources) {
    UErrorCode status = U_ZERO_ERROR;
    int32_t length = 0;
    const UChar* text = ures_getStringByKey(resources, key, &length, &status);
    if (U_SUCCESS(status) && text) {
      icu::UnicodeString pattern(text, length);
      if (!a0 && !a1 && !a2) {
        out = pattern;
        return 1;
      }
      const icu::Formattable* given[3] = {a0, a1, a2};
      int count = a2 ? 3 : a1 ? 2 : 1;
      icu::Formattable values[3];
      for (int i = 0; i < count; ++i)
        if (given[i]) values[i] = *given[i];
      icu::MessageFormat format(pattern, m_locale, status);
      icu::FieldPosition position;
      icu::UnicodeString formatted;
      if (U_SUCCESS(status)) format.format(values, count, formatted, position, status);
      if (U_SUCCESS(status)) {
        out = formatted;
        return 1;
      }
    }
  }
  out = CVemUString(key ? key : "");
  CVemUString arguments;
  // The fallback formats nothing when the first argument is missing.
  if (a0 && vemora_formatArguments(arguments, a0, a1, a2)) out.append(arguments);
  return 0;
}

CVemUString vemora_messageDirectory() {
  if (const char* configured = std::getenv("VEM_MESSAGE_DIR"); configured && *configured)
    return CVemUString(configured);
  Dl_info info;
  if (::dladdr(reinterpret_cast<void*>(&vemora_messageDirectory), &info) && info.dli_fname) {
    CVemUString directory(info.dli_fname);
    directory.subtractFile();  // the library's folder
    directory.subtractFile();  // its parent
    directory.addFile(CVemUString("messages"));
    return directory;
  }
  return CVemUString("messages");
}
