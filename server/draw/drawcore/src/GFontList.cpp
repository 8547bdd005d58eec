// The font list: scans of the font folders, lookups by name and the default face.
#include "drawcore/GFontList.h"

#include <cstdlib>
#include <string>

#include "FontManagerState.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemRef.h"
#include "drawcore/GException.h"
#include "drawcore/GFolderIterator.h"
#include "drawcore/GFontManager.h"
#include "drawcore/GTrueTypeCollection.h"
#include "drawcore/GTrueTypeFontSource.h"

namespace {

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

void reportUnreadable(const CVemUString& path) {
  printFmt(VEM_MSG_ERROR, "Cannot read font file %s", utf8(path).c_str());
}

}  // namespace

GFontList::GFontList() = default;

GFontList::~GFontList() = default;

GFontSource* GFontList::sourceWithId(int32_t id) const {
  for (const auto& source : m_sources)
    if (source->id() == id) return source.get();
  return nullptr;
}

GFontSource* GFontList::find(int32_t kind, const UChar* name, int32_t style) const {
  for (const auto& source : m_sources) {
    try {
      if (source->matchesName(kind, name, style)) return source.get();
    } catch (const std::exception& failure) {
      // Kinds 1 and 3 read the file again; one that went missing or bad since the scan is no match.
      printFmt(VEM_MSG_ERROR, "Cannot read font file %s (%s)", utf8(source->filePath()).c_str(), failure.what());
    }
  }
  return nullptr;
}

GFontSource* GFontList::findOrRefresh(int32_t kind, const UChar* name, int32_t style, bool rescan) {
  if (GFontSource* hit = find(kind, name, style)) return hit;
  if (!rescan) return nullptr;
  drawcore::FontManagerState& state = drawcore::fontManagerState();
  if (state.refresh) {
    VemLock hold(state.lock);
    refreshAll();
  }
  return find(kind, name, style);
}

GFontSource* GFontList::getDefaultFont() {
  if (m_default) return m_default;
  if (m_sources.empty()) throw GBadParamException(0);
  for (int32_t i = 0; const UChar* name = getDefaultFontName(i); ++i) {
    if (GFontSource* hit = findOrRefresh(GFontSource::kFullName, name, GFontSource::kAnyStyle, true)) {
      m_default = hit;
      return m_default;
    }
  }
  m_default = m_sources.front().get();
  return m_default;
}

void GFontList::add(std::unique_ptr<GFontSource> source) { m_sources.push_back(std::move(source)); }

void GFontList::scanAll(bool refresh) {
  const CVemUString system = getSystemFontFolder();
  scanFolder(system, refresh);
  drawcore::FontManagerState& state = drawcore::fontManagerState();
  for (int32_t i = 0; i < state.folders.getCount(); ++i) {
    CVemUString folder = state.folders[i];
    CVemUString systemCopy = system;
    if (GFolderIterator::compareNoCase(folder.getTerminatedBuffer(), systemCopy.getTerminatedBuffer()) == 0) continue;
    scanFolder(folder, refresh);
  }
}

void GFontList::scanFolder(const CVemUString& folder, bool refresh) {
  if (folder.isEmpty()) return;
  CVemUString folderText = folder;
  GFolderIterator files;
  if (!files.setFolder(folderText.getTerminatedBuffer())) {
    printFmt(VEM_MSG_ERROR, "Font folder path too long (over %d characters): %s", GFolderIterator::kMaxFolderUnits,
             utf8(folder).c_str());
    return;
  }
  const bool dump = std::getenv("QUARNEL_DUMP_FONTS") != nullptr;
  while (files.nextWithExtension(u".ttf")) {
    const CVemUString path = files.currentPath();
    std::unique_ptr<GFontSource> source;
    try {
      source = std::make_unique<GTrueTypeFontSource>(path, GFontSource::kTrueTypeFormat);
    } catch (const std::exception&) {
      reportUnreadable(path);
      continue;
    }
    offer(std::move(source), path, refresh, dump, true);
  }
  files.rewind();
  while (files.nextWithExtension(u".ttc")) {
    const CVemUString path = files.currentPath();
    VemRef<GTrueTypeCollection> collection;
    try {
      collection.reset(new GTrueTypeCollection(path));
    } catch (const std::exception&) {
      reportUnreadable(path);
      continue;
    }
    for (int32_t face = 0; face < collection->faceCount(); ++face) {
      std::unique_ptr<GFontSource> source;
      try {
        source = std::make_unique<GCollectionFontSource>(face, collection);
      } catch (const std::exception&) {
        reportUnreadable(path);
        continue;
      }
      offer(std::move(source), path, refresh, dump, false);
    }
  }
}

void GFontList::offer(std::unique_ptr<GFontSource> source, const CVemUString& path, bool refresh, bool dump,
                      bool single) {
  const std::string name = utf8(icu::UnicodeString(source->fullName()));
  if (refresh && find(GFontSource::kFullName, source->fullName(), GFontSource::kAnyStyle)) {
    if (dump && single) printFmt(VEM_MSG_INFO3, "FONT: found \"%s\" (file %s)", name.c_str(), utf8(path).c_str());
    return;
  }
  if (dump)
    printFmt(VEM_MSG_INFO3, "FONT: %s \"%s\" (file %s)", refresh ? "added" : "loaded", name.c_str(),
             utf8(path).c_str());
  add(std::move(source));
}
