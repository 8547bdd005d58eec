// The factory the container looks up by name: a new TCP link with its read timeout.
#include <cstdlib>
#include <new>

#include "TcpLink.h"

namespace {

constexpr long kDefaultReadTimeoutMs = 30000;
constexpr long kLongestReadTimeoutMs = 3600000;

// The read timeout in milliseconds; 0 when the setting is no number from 1 to an hour.
long readTimeoutSetting() {
  const char* text = std::getenv("VEM_NETBRIDGE_READ_TIMEOUT_MS");
  if (!text || !*text) return kDefaultReadTimeoutMs;
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (*end != '\0' || value < 1 || value > kLongestReadTimeoutMs) return 0;
  return value;
}

}  // namespace

extern "C" NetbridgeLink* CreateNetbridge(const char* host, int port) {
  if (!host || !*host || port < 1 || port > 65535) return nullptr;
  // A mistyped setting makes no link rather than one with a timeout nobody chose.
  const long timeout = readTimeoutSetting();
  if (timeout == 0) return nullptr;
  try {
    return new netbridge::TcpLink(host, port, std::chrono::milliseconds(timeout));
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
