// The command line of requestbroker.
#include "requestbroker/BrokerCommandLine.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "corekit/VemFrameworks.h"
#include "corekit/VemGetopt.h"

namespace requestbroker {

namespace {

constexpr char kOptions[] = "?(help)V(version)v(verbose)q(quiet)Dd(debug)p:(preload-dirs)W:w:(netbridge)";
constexpr char kProgramName[] = "requestbroker";

constexpr const char* kOptionHelp[] = {
    "options:",
    "  -w libname, --netbridge=libname",
    "                 Specify netbridge library module to use.",
    "  -p dirlist, --preload-dirs=dirlist",
    "                 Specify a comma-delimited list of library",
    "                 directories to preload.",
    "  -d, --debug    Debug   mode. Pause to attach debugger.",
    "  -q, --quiet    Quiet   mode. No output of startup messages.",
    "  -v, --verbose  Verbose mode. Verbose output of startup messages.",
    "  -V, --version  Display program version.",
    "  -?, --help     Display usage summary.",
    "parameters:",
    "  container      Container ID",
    "  host           Monitor hostname or IP address",
    "  port           Monitor port number",
};

std::string fileNamePart(const char* path) {
  const char* name = path ? path : kProgramName;
  for (const char* p = name; *p; ++p)
    if (*p == '/' || *p == '\\') name = p + 1;
  return name;
}

void printShortUsage(const std::string& program) {
  std::fprintf(stderr, "usage: %s container host port\n", program.c_str());
}

}  // namespace

std::string versionLine() {
  char line[512];
  std::snprintf(line, sizeof line, "%s (Vemora SpatialServer Build %s) Version %s\n", kProgramName,
                vemora_buildString(), vemora_versionString());
  return line;
}

CommandLineOutcome readCommandLine(int argc, char** argv, BrokerCommandLine& line) {
  line.program = fileNamePart(argc > 0 ? argv[0] : nullptr);
  vemora_fixArgv(argc, argv, kOptions);
  voptind = 0;
  for (;;) {
    const int option = vemora_getopt(argc, argv, kOptions);
    if (option == -1) break;
    switch (option) {
      case '?':
        std::fputs(versionLine().c_str(), stdout);
        std::printf("usage: %s [options] container host port\n", line.program.c_str());
        for (const char* text : kOptionHelp) std::printf("%s\n", text);
        return {false, 0};
      case 'V':
        std::fputs(versionLine().c_str(), stdout);
        return {false, 0};
      case 'v':
        line.verbose = true;
        break;
      case 'q':
        line.quiet = true;
        break;
      case 'd':
      case 'D':
        line.debug = true;
        break;
      case 'p':
        line.preloadDirs = voptarg ? voptarg : "";
        break;
      case 'w':
      case 'W':
        line.netbridge = voptarg ? voptarg : "";
        break;
      default:  // the parser printed what was wrong
        printShortUsage(line.program);
        return {false, 1};
    }
  }
  if (argc - voptind != 3) {
    std::fprintf(stderr, "%s: Incorrect number of input parameters.\n", line.program.c_str());
    printShortUsage(line.program);
    return {false, 1};
  }
  line.containerId = argv[voptind];
  line.monitorHost = argv[voptind + 1];
  // Decimal; a text without leading digits gives 0, one past the range the nearest end.
  const long port = std::strtol(argv[voptind + 2], nullptr, 10);
  line.monitorPort = static_cast<int>(port < INT_MIN ? INT_MIN : port > INT_MAX ? INT_MAX : port);
  return {true, 0};
}

}  // namespace requestbroker
