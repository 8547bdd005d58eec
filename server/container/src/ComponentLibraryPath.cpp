// Holding component libraries to the ext directory.
#include "requestbroker/ComponentLibraryPath.h"

#include <dirent.h>
#include <dlfcn.h>
#include <link.h>
#include <strings.h>

#include <climits>
#include <cstdlib>
#include <vector>

#include "corekit/VemPathGuard.h"
#include "requestbroker/BrokerText.h"

namespace requestbroker {
namespace {

bool endsWithIgnoringCase(const std::string& text, const char* suffix) {
  const size_t n = std::char_traits<char>::length(suffix);
  return text.size() >= n && ::strcasecmp(text.c_str() + text.size() - n, suffix) == 0;
}

// The file names the loader tries for `file`, in its order.
std::vector<std::string> loaderNames(const std::string& file) {
  if (endsWithIgnoringCase(file, ".dll")) {
    const std::string stem = file.substr(0, file.size() - 4);
    return {"lib" + stem + ".so", stem + ".so"};
  }
  if (endsWithIgnoringCase(file, ".so")) return {file};
  return {file, "lib" + file + ".so"};
}

std::string foundIgnoringCase(const std::string& directory, const std::string& name) {
  DIR* dir = ::opendir(directory.c_str());
  if (!dir) return std::string();
  std::string found;
  while (const dirent* entry = ::readdir(dir)) {
    if (::strcasecmp(entry->d_name, name.c_str()) == 0) {
      found = entry->d_name;
      break;
    }
  }
  ::closedir(dir);
  return found;
}

std::string realPath(const std::string& path) {
  char buffer[PATH_MAX];
  return ::realpath(path.c_str(), buffer) ? std::string(buffer) : std::string();
}

}  // namespace

bool resolveComponentLibrary(const CVemUString& extDirectory, const CVemUString& exe, CVemUString& libraryFile,
                             std::string& error) {
  const std::string requested = utf8Text(exe);
  const std::string base = realPath(utf8Text(extDirectory));
  std::string resolved;
  const corekit::PathVerdict verdict =
      base.empty() ? corekit::PathVerdict::BaseMissing : corekit::resolveInsideBase(base, requested, resolved);
  if (verdict != corekit::PathVerdict::Inside) {
    error = "library path is not inside the ext directory (" + std::string(corekit::pathVerdictName(verdict)) +
            ") : " + requested;
    return false;
  }
  const size_t slash = resolved.rfind('/');
  const std::string directory = resolved.substr(0, slash);
  for (const std::string& name : loaderNames(resolved.substr(slash + 1))) {
    const std::string actual = foundIgnoringCase(directory, name);
    if (actual.empty()) continue;
    const std::string file = realPath(directory + "/" + actual);
    if (file.empty()) continue;
    if (file.compare(0, base.size() + 1, base + "/") != 0) {
      error = "library path is not inside the ext directory (link outside) : " + requested;
      return false;
    }
    libraryFile = unicodeText(file);
    return true;
  }
  error = "library can not be loaded : " + utf8Text(extDirectory) + "/" + requested;
  return false;
}

bool moduleIsFile(VemModuleHandle module, const CVemUString& libraryFile) {
  link_map* map = nullptr;
  if (!module || ::dlinfo(module, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return false;
  const std::string loaded = realPath(map->l_name);
  return !loaded.empty() && loaded == utf8Text(libraryFile);
}

}  // namespace requestbroker
