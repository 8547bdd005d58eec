// The requestbroker program: start-up, the monitor loop and the end of the process.
#pragma once

namespace requestbroker {

// Runs the container with the program's arguments; the process's exit code.
int runRequestBroker(int argc, char** argv);

}  // namespace requestbroker
