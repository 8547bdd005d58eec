// The container's directories.
#include "requestbroker/ContainerDirectories.h"

#include <cstdlib>
#include <cstring>

#include "corekit/VemEnvironment.h"
#include "corekit/VemFileSystem.h"

namespace requestbroker {

namespace {

CVemUString joined(const CVemUString& directory, const char16_t* name) {
  CVemUString path(directory);
  path.addFile(CVemUString(name));
  return path;
}

// A relative path is taken against `base`.
CVemUString againstBase(const CVemUString& path, const CVemUString& base) {
  if (path.isEmpty() || vemora_isPathAbsolute(path)) return path;
  CVemUString result(base);
  result.addFile(path);
  return result;
}

CVemUString environmentValue(const char* name) {
  CVemUString value;
  const char* text = std::getenv(name);
  if (text) vemora_setFileSystemPath(value, text);
  value.trim();
  return value;
}

}  // namespace

CVemUString absoluteProgramPath(const char* argv0) {
  CVemUString path;
  if (!argv0 || !*argv0) return path;
  vemora_setFileSystemPath(path, argv0);
  if (vemora_isPathAbsolute(path)) return path;
  if (std::strchr(argv0, '/')) {
    CVemUString cwd;
    vemora_getCWD(cwd);
    if (cwd.isEmpty()) return CVemUString();
    cwd.addFile(path);
    return cwd;
  }
  return vemora_findFileInPath(path, nullptr) ? path : CVemUString();
}

ContainerDirectories rootDirectories(const CVemUString& programPath) {
  ContainerDirectories directories;
  directories.root = programPath;
  directories.root.subtractFile();
  directories.root.subtractFile();
  directories.bin = joined(directories.root, u"bin");
  directories.etc = joined(directories.root, u"etc");
  directories.ext = joined(directories.root, u"ext");
  directories.locales = joined(directories.root, u"locales");
  directories.log = joined(directories.root, u"log");
  return directories;
}

void configuredDirectories(const ContainerConfig& config, ContainerDirectories& directories) {
  const CVemUString defaultLog = joined(directories.root, u"log");
  const CVemUString wanted = againstBase(config.logPath, directories.root);
  const bool usable = !wanted.isEmpty() && vemora_dirExists(wanted) && vemora_accessFile(wanted, 6) == 0;
  directories.log = usable ? wanted : defaultLog;
  if (!usable && !vemora_dirExists(defaultLog)) vemora_makeDir(defaultLog);

  CVemUString parent(directories.root);
  parent.subtractFile();
  CVemUString dataHome = config.dataHome;
  if (dataHome.isEmpty()) dataHome = environmentValue("CARTOMATHDATAHOME");
  if (dataHome.isEmpty()) dataHome = CVemUString(u"cartomathdata");
  directories.dataHome = againstBase(dataHome, parent);
  CVemUString objEditHome = config.objEditHome;
  if (objEditHome.isEmpty()) objEditHome = environmentValue("CARTOMATHOBJEDITHOME");
  directories.objEditHome = againstBase(objEditHome, parent);
}

}  // namespace requestbroker
