// The stream layer's process-wide set-up: the stream-list lock and the run
// time's limit on open streams.
#include "corekit/VemStreamIo.h"

#include <sys/resource.h>

#include "corekit/VemThreads.h"

namespace {
bool g_initialised = false;
VemMutex* g_streamListLock = nullptr;

bool allowStreams(rlim_t wanted) {
  struct rlimit limit;
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return false;
  if (limit.rlim_cur != RLIM_INFINITY && limit.rlim_cur >= wanted) return true;
  if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < wanted) return false;
  limit.rlim_cur = wanted;
  return ::setrlimit(RLIMIT_NOFILE, &limit) == 0;
}
}  // namespace

int vemora_streamioInit() {
  if (g_initialised) return -1;
  g_initialised = true;
  if (!g_streamListLock) g_streamListLock = new VemMutex;
  if (!allowStreams(2048)) allowStreams(1024);
  struct rlimit limit;
  if (::getrlimit(RLIMIT_NOFILE, &limit) != 0) return -1;
  return limit.rlim_cur == RLIM_INFINITY ? 1 << 30 : static_cast<int>(limit.rlim_cur);
}

void vemora_streamioFree() {
  delete g_streamListLock;
  g_streamListLock = nullptr;
}
