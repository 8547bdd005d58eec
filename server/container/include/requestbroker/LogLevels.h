// Message level masks of the container's log files: the level words of requestbroker.cfg
// and SETLOGS, and the mode text written into the logs.
#pragma once
#include "corekit/CVemUString.h"

namespace requestbroker {

// Every level from error to info3.
constexpr int kAllLevels = 127;
// Errors and warnings: the mask of a log whose settings name no level.
constexpr int kDefaultLevelMask = 3;

// The mask `word` gives: a level word ("0".."4", "off", "errors", "warnings", "minimal",
// "all") or a comma-separated list of level names ("error" .. "info3"), all compared without
// regard to letter case. `current` when the word is empty or the list names no level.
int levelMaskFromWord(const CVemUString& word, int current);

// "off" for 0, "all" for every level, else the names of the set levels joined by ", ".
CVemUString levelModeText(int mask);

// A log accepts a message when its mask holds every bit of the message's level.
inline bool levelAccepted(int mask, int level) { return (mask & level) == level; }

}  // namespace requestbroker
