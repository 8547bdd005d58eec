// The font manager's functions over the process-wide font list, name cache and configuration.
#include "drawcore/GFontManager.h"

#include <cstdlib>
#include <new>

#include "FontManagerState.h"
#include "corekit/VemFrameworks.h"
#include "drawcore/GFontList.h"
#include "drawcore/GFontNameCache.h"

namespace drawcore {

FontManagerState& fontManagerState() {
  static FontManagerState state;
  return state;
}

}  // namespace drawcore

namespace {

using drawcore::fontManagerState;

const UChar* const kDefaultFontNames[] = {u"Arial", u"Courier New", u"Times New Roman"};

GFontNameCache& nameCache() {
  auto& names = fontManagerState().names;
  if (!names) names = std::make_unique<GFontNameCache>();
  return *names;
}

// Appends the non-empty pieces of `text` between ";".
void appendFolders(CVemUStringArray& folders, const icu::UnicodeString& text) {
  int32_t start = 0;
  while (start <= text.length()) {
    int32_t end = text.indexOf(u';', start);
    if (end < 0) end = text.length();
    if (end > start) folders.add(CVemUString(icu::UnicodeString(text, start, end - start)));
    start = end + 1;
  }
}

}  // namespace

GFontList* getFontList() {
  drawcore::FontManagerState& state = fontManagerState();
  if (GFontList* list = state.published.load(std::memory_order_acquire)) return list;
  VemLock hold(state.lock);
  if (!state.list) {
    state.list = std::make_unique<GFontList>();
    state.list->loadAll();
  }
  // Published once scanned: no other thread sees a list that is still being filled.
  state.published.store(state.list.get(), std::memory_order_release);
  return state.list.get();
}

int32_t getFontCount() { return getFontList()->count(); }

int32_t getFontIdAt(int32_t position) { return getFontList()->sourceAt(position)->id(); }

int32_t findFontId(int32_t kind, const UChar* name, int32_t style, bool rescan) {
  GFontNameCache& names = nameCache();
  if (const int32_t id = names.findId(kind, name, style)) return id;
  GFontSource* source = getFontList()->findOrRefresh(kind, name, style, rescan);
  if (!source) return 0;
  names.add(kind, source->id(), name, style);
  return source->id();
}

GFontSource* getFontById(int32_t id) {
  GFontList* list = getFontList();
  if (GFontSource* source = list->sourceWithId(id)) return source;
  return list->getDefaultFont();
}

int32_t getFontName(int32_t id, int32_t kind, UChar* out) {
  GFontNameCache& names = nameCache();
  if (const UChar* name = names.findName(kind, id)) {
    int32_t n = 0;
    for (; name[n]; ++n) out[n] = name[n];
    out[n] = 0;
    return n;
  }
  const int32_t length = getFontById(id)->getName(kind, out);
  names.add(kind, id, out, -1);
  return length;
}

void releaseFonts() {
  drawcore::FontManagerState& state = fontManagerState();
  {
    VemLock hold(state.lock);
    state.published.store(nullptr, std::memory_order_release);
    state.list.reset();
  }
  state.names.reset();
}

const UChar* getDefaultFontName(int32_t i) {
  const int32_t count = static_cast<int32_t>(sizeof kDefaultFontNames / sizeof kDefaultFontNames[0]);
  return i >= 0 && i < count ? kDefaultFontNames[i] : nullptr;
}

void initFontFileLocations(const CVemUString& folders) {
  drawcore::FontManagerState& state = fontManagerState();
  VemLock hold(state.lock);
  try {
    state.published.store(nullptr, std::memory_order_release);
    state.list.reset();
    // Ids cached by name belong to the dropped list: a later lookup must find the new faces.
    state.names.reset();
    state.folders.clear();
    appendFolders(state.folders, folders);
    if (const char* more = std::getenv("QUARNEL_FONT_DIR")) {
      CVemUString fromEnvironment;
      fromEnvironment.setUTF8String(more);
      appendFolders(state.folders, fromEnvironment);
    }
  } catch (const std::bad_alloc&) {
    printFmt(VEM_MSG_ERROR, "Out of memory while setting the font folders");
  }
}

int setFontRefresh(int on) {
  fontManagerState().refresh = on != 0;
  return on;
}
