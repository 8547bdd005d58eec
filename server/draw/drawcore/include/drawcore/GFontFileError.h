// GFontFileError: the failures of folder iteration and of reading font files that carry only a
// text ("end of folder", "bad buffer", "bad offset+length"); callers that catch engine failures of
// font reads catch this beside GException.
#pragma once
#include <stdexcept>

#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT GFontFileError : public std::runtime_error {
 public:
  explicit GFontFileError(const char* text) : std::runtime_error(text) {}
  ~GFontFileError() override;
};
