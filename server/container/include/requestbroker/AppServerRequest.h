// A request of the application server: REQUESTS with its items, STOPALLSERVERS, SETLOGS or
// CYCLELOGS, parsed from the request text.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

namespace requestbroker {

class AppServerRequest {
 public:
  enum Kind { kNone = -1, kStopAllServers = 0, kRequests = 1, kSetLogs = 6, kCycleLogs = 7 };
  enum ItemKind { kStartServer = 2, kStopServer = 3, kInterruptServerComponent = 4, kReconnectServer = 5 };

  // A missing attribute is an empty text.
  struct Item {
    ItemKind kind;
    std::string type;
    std::string version;
    std::string serviceGroup;
    std::string exe;
    std::string numThreads;
    std::string mode;
    std::string id;
  };

  // Parses `length` bytes of request text with a parser of its own; the XML library must be
  // initialised. Anything that is no request of the four leaves kind kNone; `errorText()`
  // tells what could not be parsed.
  void parse(const char* text, size_t length);

  Kind kind() const { return m_kind; }
  // SETLOGS: 127 for value "true", else -1.
  int levelValue() const { return m_levelValue; }
  const std::vector<Item>& items() const { return m_items; }
  const std::string& errorText() const { return m_errorText; }

 private:
  Kind m_kind = kNone;
  int m_levelValue = -1;
  std::vector<Item> m_items;
  std::string m_errorText;
};

}  // namespace requestbroker
