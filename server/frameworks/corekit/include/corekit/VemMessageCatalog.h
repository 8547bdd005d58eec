// Message texts by bundle and key from compiled resource bundles, one folder
// per bundle below a message directory, formatted with up to three arguments.
#pragma once
#include <unicode/fmtable.h>
#include <unicode/locid.h>

#include <map>
#include <string>

#include "corekit/CVemUString.h"
#include "corekit/VemThreads.h"
#include "corekit/corekit_export.h"

struct UResourceBundle;

// Threads may share one catalog: the cache of opened bundles is guarded by m_lock, and an
// opened bundle is only read afterwards.
class COREKIT_EXPORT VemMessageCatalog {
 public:
  // Bundles are read from `directory`/<bundle>/<locale>.res, for `locale` with ICU's fallbacks.
  VemMessageCatalog(const CVemUString& directory, const icu::Locale& locale = icu::Locale::getDefault());
  ~VemMessageCatalog();
  VemMessageCatalog(const VemMessageCatalog&) = delete;
  VemMessageCatalog& operator=(const VemMessageCatalog&) = delete;

  // The text of `key` formatted with the arguments (when the first is given).
  // When the bundle or key cannot be had, the key immediately followed by the
  // arguments formatted as "{0}", "{0} {1}" or "{0} {1} {2}"; returns 0 then, 1 otherwise.
  int format(CVemUString& out, const char* bundle, const char* key, const icu::Formattable* a0,
             const icu::Formattable* a1, const icu::Formattable* a2);

 private:
  COREKIT_NO_EXPORT UResourceBundle* bundleFor(const char* bundle);

  std::string m_directory;
  icu::Locale m_locale;
  VemMutex m_lock;
  std::map<std::string, UResourceBundle*> m_bundles;
};

// The directory of the compiled message bundles: VEM_MESSAGE_DIR when set,
// otherwise the "messages" folder beside the folder of the corekit library.
COREKIT_EXPORT CVemUString vemora_messageDirectory();
