// A request of the monitor: LINKCONTAINER with its application server, STOPCONTAINER, PING
// or KILLCONTAINER, parsed from the request text.
#pragma once
#include <cstddef>
#include <string>

namespace requestbroker {

class MonitorRequest {
 public:
  enum Kind { kNone = -1, kLinkContainer = 0, kStopContainer = 1, kPing = 2, kKillContainer = 3 };

  // Parses `length` bytes of request text with a parser of its own. True with the fields
  // set; false with `errorText()` saying why. Each parse empties kind, mode, host and port;
  // the single-threaded value stays until a LINKCONTAINER names a new one. The XML library
  // must be initialised.
  bool parse(const char* text, size_t length);

  Kind kind() const { return m_kind; }
  const std::string& errorText() const { return m_errorText; }
  const std::string& mode() const { return m_mode; }
  const std::string& singleThreaded() const { return m_singleThreaded; }
  const std::string& host() const { return m_host; }
  const std::string& port() const { return m_port; }

 private:
  bool fail(const char* text);

  Kind m_kind = kNone;
  std::string m_errorText;
  std::string m_mode;
  std::string m_singleThreaded;
  std::string m_host;
  std::string m_port;
};

}  // namespace requestbroker
