// The resource bundles registered with the container's message sink, and the formatting of
// a message from a bundle, a key and up to three arguments.
#pragma once
#include <unicode/fmtable.h>

#include <memory>
#include <shared_mutex>
#include <string>
#include <vector>

#include "corekit/CVemUString.h"
#include "corekit/VemMessageCatalog.h"

namespace requestbroker {

// Bundles are registered at start-up and whenever the container registers with the
// application server, while other threads format messages: formatting shares the lock,
// registering takes it alone.
class ResourceBundles {
 public:
  // `localesDirectory` is where relative bundle paths start.
  explicit ResourceBundles(const CVemUString& localesDirectory);

  // Registers the bundle `name` found in `path` (absolute, or relative to the locales
  // directory): <directory>/<name>/<locale>.res. False, registering nothing, for an empty
  // name, a bundle that does not open or a name registered already.
  bool registerBundle(const CVemUString& name, const CVemUString& path);
  // The formatted text. Without the bundle or the key: the key directly followed by the
  // arguments ("{0}", "{0} {1}" or "{0} {1} {2}").
  void format(CVemUString& out, const char* bundle, const char* key, const icu::Formattable* a0,
              const icu::Formattable* a1, const icu::Formattable* a2) const;

 private:
  struct Entry {
    std::string name;
    std::unique_ptr<VemMessageCatalog> catalog;
  };

  const CVemUString m_localesDirectory;
  mutable std::shared_mutex m_lock;
  std::vector<Entry> m_entries;
};

}  // namespace requestbroker
