// The start-up scan of the font folders: building the font list of the system's DejaVu and
// Liberation folders (every file opened, its table directory and name table read), beside the
// bare folder listing it walks with; and the lookups that follow it, answered from the name cache
// or the in-memory names.
#include <benchmark/benchmark.h>

#include <string>

#include "corekit/CVemUString.h"
#include "corekit/VemDirBrowser.h"
#include "drawcore/GFolderIterator.h"
#include "drawcore/GFontList.h"
#include "drawcore/GFontManager.h"

namespace {

const char* const kFolders[] = {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/truetype/liberation"};

void BM_FontFolderScan(benchmark::State& state) {
  const CVemUString folder(kFolders[state.range(0)]);
  int64_t faces = 0;
  for (auto _ : state) {
    GFontList list;
    list.loadFolder(folder);
    faces = list.count();
    benchmark::DoNotOptimize(faces);
  }
  state.counters["faces"] = static_cast<double>(faces);
}
BENCHMARK(BM_FontFolderScan)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The folder listing alone, as corekit gives it: what the scan adds on top is the font reading.
void BM_FontFolderListing(benchmark::State& state) {
  const CVemUString folder(kFolders[state.range(0)]);
  for (auto _ : state) {
    VemDirBrowser browser(folder);
    browser.setMask(CVemUString(u"*.ttf"));
    int entries = 0;
    for (int more = browser.findFirst(); more; more = browser.findNext()) ++entries;
    benchmark::DoNotOptimize(entries);
  }
}
BENCHMARK(BM_FontFolderListing)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Lookups over the scanned DejaVu folder: a repeated name (the name cache), a new name by family
// and style (the list's in-memory names), and a miss without re-scan (every face compared).
void BM_FindFontId(benchmark::State& state) {
  const CVemUString previous = getSystemFontFolder();
  setSystemFontFolder(CVemUString(kFolders[0]));
  initFontFileLocations(CVemUString());
  getFontList();
  const int kind = static_cast<int>(state.range(0));
  for (auto _ : state) {
    int32_t id = 0;
    switch (kind) {
      case 0:
        id = findFontId(2, u"DejaVu Serif Condensed Bold Italic", -1, false);
        break;
      case 1:
        id = getFontList()->find(0, u"DejaVu Serif Condensed", 3) ? 1 : 0;
        break;
      default:
        id = findFontId(2, u"No Such Face", -1, false);
        break;
    }
    benchmark::DoNotOptimize(id);
  }
  releaseFonts();
  setSystemFontFolder(previous);
}
BENCHMARK(BM_FindFontId)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
