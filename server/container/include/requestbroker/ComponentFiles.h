// The component configuration files of the etc directory: the SERVERCOMPONENT entries the
// container announces to the application server and the component table built from them.
#pragma once
#include <string>
#include <utility>
#include <vector>

#include "corekit/CVemUString.h"
#include "corekit/VemRef.h"
#include "requestbroker/VemComponentProperties.h"

namespace requestbroker {

struct ComponentEntry {
  std::string type;
  std::string version;  // may be empty
  int connectionSharing = 1;
  VemRef<VemComponentProperties> properties;
};

struct ComponentFiles {
  std::vector<ComponentEntry> entries;
  // One "<SERVERCOMPONENT .../>\r\n" line per usable file, in file name order.
  std::string registrationLines;
  // Name and path (possibly empty) of each RESOURCEBUNDLE of the usable files.
  std::vector<std::pair<CVemUString, CVemUString>> bundles;
};

// Reads every "*.cfg" file directly in `etcDirectory` whose root is SERVERCOMPONENT; the XML
// library must be initialised. Unusable files are logged at level 1 and left out.
ComponentFiles readComponentFiles(const CVemUString& etcDirectory);

// The properties of the first entry whose type and version equal these, ignoring letter
// case; null when none does.
VemRef<VemComponentProperties> findComponent(const std::vector<ComponentEntry>& entries, const std::string& type,
                                             const std::string& version);

}  // namespace requestbroker
