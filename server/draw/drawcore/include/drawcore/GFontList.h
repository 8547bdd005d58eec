// GFontList: the font sources found in the font folders, in the order they were found, with the
// default face and the scans that fill it.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "corekit/CVemUString.h"
#include "drawcore/GFontSource.h"
#include "drawcore/drawcore_export.h"

class DRAWCORE_EXPORT GFontList {
 public:
  GFontList();
  ~GFontList();
  GFontList(const GFontList&) = delete;
  GFontList& operator=(const GFontList&) = delete;

  int32_t count() const { return static_cast<int32_t>(m_sources.size()); }
  // The source at `position` (0 to count-1, not tested).
  GFontSource* sourceAt(int32_t position) const { return m_sources[static_cast<size_t>(position)].get(); }
  // The source with `id`, null when none has it.
  GFontSource* sourceWithId(int32_t id) const;

  // The first source that answers to `name` of `kind` with `style`, null when none does. A source
  // whose file can no longer be read for the comparison is reported and passed over.
  GFontSource* find(int32_t kind, const UChar* name, int32_t style) const;
  // find, and on a miss with `rescan` allowed and the refresh flag on, a re-scan of every folder
  // (under the manager's lock) and find again.
  GFontSource* findOrRefresh(int32_t kind, const UChar* name, int32_t style, bool rescan);
  // The cached default, else the first of "Arial", "Courier New", "Times New Roman" found by full
  // name, else the first source. An empty list throws GBadParamException (detail 0).
  GFontSource* getDefaultFont();
  void add(std::unique_ptr<GFontSource> source);

  // Scan the system font folder, then every configured folder except one spelled like the system
  // folder ignoring case (a folder configured twice is scanned twice); the caller holds the
  // manager's lock. loadAll adds every face;
  // refreshAll adds only faces whose full names are not listed yet.
  void loadAll() { scanAll(false); }
  void refreshAll() { scanAll(true); }
  // One folder: its .ttf files in name order, then the faces of its .ttc files. A file that cannot
  // be read is reported ("Cannot read font file <path>", level VEM_MSG_ERROR) and skipped.
  void loadFolder(const CVemUString& folder) { scanFolder(folder, false); }
  void refreshFolder(const CVemUString& folder) { scanFolder(folder, true); }

 private:
  void scanAll(bool refresh);
  void scanFolder(const CVemUString& folder, bool refresh);
  // Adds a source built by a scan, or with `refresh` drops it when its full name is listed.
  void offer(std::unique_ptr<GFontSource> source, const CVemUString& path, bool refresh, bool dump, bool single);

  std::vector<std::unique_ptr<GFontSource>> m_sources;
  GFontSource* m_default = nullptr;
};
