// Command-line options: getopt with single-character options and long names in
// parentheses ("p:(preload-dirs)"), and the reordering of options before operands.
#pragma once
#include "corekit/corekit_export.h"

// Index of the next argument to examine; 0 or less restarts the scan.
extern COREKIT_EXPORT int voptind;
// Non-zero (the default): errors are printed on standard error.
extern COREKIT_EXPORT int vopterr;
// The option character last examined ('-' after an unknown long name).
extern COREKIT_EXPORT int voptopt;
// The argument of the option last returned, or null.
extern COREKIT_EXPORT char* voptarg;

// The next option character; -1 at the end of the options, -2 for an unknown
// option, -3 for a missing argument or an argument given to an option without one.
COREKIT_EXPORT int vemora_getopt(int argc, char** argv, const char* options);
// Moves the options (with the arguments they take) in front of the operands,
// keeping both in their order; "--" ends the options. Command lines of 100 or
// more arguments are left alone. argv[argc] becomes null.
COREKIT_EXPORT void vemora_fixArgv(int argc, char** argv, const char* options);
