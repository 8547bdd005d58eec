// The font manager's process-wide state, shared by the manager's functions and the font list's
// scans.
#pragma once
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
  bool refresh = true;
  std::unique_ptr<GFontList> list;
  std::unique_ptr<GFontNameCache> names;
};

FontManagerState& fontManagerState();

}  // namespace drawcore
