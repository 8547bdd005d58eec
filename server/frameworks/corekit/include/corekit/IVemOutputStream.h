// The system's text output interface: where a writer hands 8-bit or Unicode text.
#pragma once
#include "corekit/CVemUString.h"
#include "corekit/corekit_export.h"

// A target keeps its own failure state, as a standard stream does: the writers that feed it
// have no result to give, and the target's owner asks it whether everything arrived.
class COREKIT_EXPORT IVemOutputStream {
 public:
  virtual ~IVemOutputStream() = default;
  // A terminated 8-bit text.
  virtual void write(const char* text) = 0;
  virtual void write(const CVemUString& text) = 0;
};
