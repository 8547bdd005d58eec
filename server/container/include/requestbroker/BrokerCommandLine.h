// The command line of requestbroker: options, the three operands, and the version and
// usage texts.
#pragma once
#include <string>

namespace requestbroker {

struct BrokerCommandLine {
  std::string program;  // the file name part of the program path
  bool verbose = false;
  bool quiet = false;
  bool debug = false;
  std::string preloadDirs;
  std::string netbridge;
  std::string containerId;
  std::string monitorHost;
  int monitorPort = 0;
};

// The outcome of reading the command line: go on, or end at once with an exit code.
struct CommandLineOutcome {
  bool proceed;
  int exitCode;
};

// Reads the arguments (reordered in place so options come first). Help, version and every
// fault print their texts to standard output or standard error and end the program.
CommandLineOutcome readCommandLine(int argc, char** argv, BrokerCommandLine& line);

// "requestbroker (Vemora SpatialServer Build ..) Version ..\n"
std::string versionLine();

}  // namespace requestbroker
