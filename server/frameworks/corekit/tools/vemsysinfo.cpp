// vemsysinfo: starts the frameworks and prints, as log lines, what a server
// process writes at the head of its log (product version, system, processor,
// computer name and the number of streams allowed).
#include <cstdio>
#include <string>

#include "corekit/CVemString.h"
#include "corekit/CVemUString.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemThreads.h"

int main() {
  int streams = VemFrameworksInit(nullptr);
  CVemString os, version, processor;
  vemora_getSystemInfo(os, version, processor);
  CVemUString computer;
  getCompName(computer);
  std::string name;
  computer.toUTF8String(name);

  printFmt(VEM_MSG_INIT, "Version %s build %s", vemora_versionString(), vemora_buildString());
  printFmt(VEM_MSG_INIT, "System %s %s on %s", static_cast<const char*>(os), static_cast<const char*>(version),
           static_cast<const char*>(processor));
  printFmt(VEM_MSG_INIT, "Computer %s, process %u", name.c_str(), getProcessID());
  printFmt(VEM_MSG_INIT, "Streams allowed: %d", streams);
  VemFrameworksFree();
  return 0;
}
