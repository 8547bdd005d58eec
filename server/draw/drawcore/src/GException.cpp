// The engine's exception classes: out-of-line destructors keep one type identity across libraries.
#include "drawcore/GException.h"

GException::~GException() = default;
GNilParamException::~GNilParamException() = default;
GBadParamException::~GBadParamException() = default;
GOSException::~GOSException() = default;
GTextException::~GTextException() = default;

const char* GTextException::what() const noexcept { return m_text; }

const char* GException::what() const noexcept {
  switch (m_kind) {
    case kNilParam:
      return "drawcore: a required pointer is null";
    case kBadParam:
      return "drawcore: an argument is out of range";
    case kOS:
      return "drawcore: an operating-system or stream call failed";
    default:
      return "drawcore: engine error";
  }
}
