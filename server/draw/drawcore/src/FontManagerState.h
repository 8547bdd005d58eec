// The font manager's process-wide state, shared by the manager's functions and the font list's
// scans.
#pragma once
#include <atomic>
#include <memory>

#include "corekit/CVemUStringArray.h"
#include "corekit/VemThreads.h"
#include "drawcore/GFontList.h"
#include "drawcore/GFontNameCache.h"

namespace drawcore {

struct FontManagerState {
  // Guards the configured folders and the making, scanning and dropping of the list.
  VemMutex lock;
  CVemUStringArray folders;
  std::atomic<bool> refresh{true};
  std::unique_ptr<GFontList> list;
  // The list once scanned, read without the lock so that lookups on a request's path never wait
  // for it; set and cleared under the lock.
  std::atomic<GFontList*> published{nullptr};
  std::unique_ptr<GFontNameCache> names;
};

FontManagerState& fontManagerState();

}  // namespace drawcore
