// Host name and system description over uname.
#include "win32/SystemInfo.h"

#include <limits.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cstring>

namespace win32 {

bool computerName(std::string& name) {
  char buffer[HOST_NAME_MAX + 1];
  if (::gethostname(buffer, sizeof buffer) != 0) return false;
  buffer[HOST_NAME_MAX] = '\0';
  if (buffer[0] == '\0') return false;
  name = buffer;
  return true;
}

OsVersion osVersion() {
  OsVersion version;
  struct utsname info;
  if (::uname(&info) == 0) {
    version.name = info.sysname;
    version.release = info.release;
  }
  return version;
}

int processorArchitecture() {
  struct utsname info;
  if (::uname(&info) != 0) return kProcessorUnknown;
  const char* machine = info.machine;
  if (!std::strcmp(machine, "x86_64")) return kProcessorAmd64;
  if (!std::strcmp(machine, "ia64")) return kProcessorIa64;
  if (!std::strcmp(machine, "aarch64")) return kProcessorArm64;
  if (machine[0] == 'i' && !std::strcmp(machine + 2, "86")) return kProcessorIntel;
  return kProcessorUnknown;
}

}  // namespace win32
