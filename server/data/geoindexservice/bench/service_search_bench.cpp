// A geocoding index service over an in-memory feature class of 100,000 streets: an exact and a
// sound-alike search through findCandidates, the whole path a geocode request takes (matcher
// search, then each candidate fetched from the feature class into the cursor).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "GeoIndexTestSupport.h"
#include "dataobjects/CVemGCQueryImpl.h"
#include "geoindexservice/GCIndexService.h"

namespace {

constexpr int kStreets = 100000;

struct IndexedStreets {
  IndexedStreets() {
    static const char* const syllables[] = {"AL",  "BER", "CA",  "DON", "EL", "FRA", "GAR", "HOL", "IN",  "JO",
                                            "KEN", "LA",  "MAR", "NOR", "O",  "PER", "RO",  "SAN", "TER", "VIL"};
    std::mt19937 random(42);
    std::vector<StreetRecord> records;
    for (int i = 0; i < kStreets; ++i) {
      std::string name;
      const int parts = 2 + static_cast<int>(random() % 3);
      for (int p = 0; p < parts; ++p) name += syllables[random() % 20];
      names.push_back(name);
      const std::string zip = std::to_string(10000 + random() % 90000);
      records.push_back({name, zip, zip});
    }
    char pattern[] = "/tmp/gcindex_bench_XXXXXX";
    folder = mkdtemp(pattern);
    std::ofstream(folder + "/streets.xrf") << streetDescriptor();
    streets = VemRef<StreetFeatureClass>(new StreetFeatureClass("streets", records));
    CVemUString directory(folder.c_str());
    service = VemRef<IVemGCIndexService>(createGCIndexService(streets.get(), directory, nullptr, 1));
  }
  ~IndexedStreets() {
    service.reset();
    std::filesystem::remove_all(folder);
  }
  long search(const std::string& expression, double threshold) {
    VemRef<CVemGCQueryImpl> query(
        new CVemGCQueryImpl(CVemUString("NAME"), CVemUString(), CVemUString(expression.c_str()), CVemUString()));
    VemRef<IVemObject> found(service->findCandidates(query.get(), threshold));
    VemRef<IVemCursor> cursor = VemRef<IVemCursor>::query(found.get(), IID_IVemCursor);
    long count = 0;
    while (cursor && cursor->hasMore()) {
      VemRef<IVemData> record(cursor->next());
      ++count;
    }
    return count;
  }

  std::vector<std::string> names;
  std::string folder;
  VemRef<StreetFeatureClass> streets;
  VemRef<IVemGCIndexService> service;
};

IndexedStreets& indexed() {
  static IndexedStreets streets;
  return streets;
}

// Searches for the streets' names in turn, a stride apart; `marker` follows the quoted name ("?"
// asks for the sound-alike search) and `threshold` goes with it to the index service.
void BM_ServiceSearch(benchmark::State& state, const char* marker, double threshold) {
  IndexedStreets& streets = indexed();
  if (!streets.service) state.SkipWithError("the index was not built");
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(streets.search("STNAME=\"" + streets.names[i] + "\"" + marker, threshold));
    i = (i + 7919) % kStreets;
  }
}
BENCHMARK_CAPTURE(BM_ServiceSearch, Exact, "", 1000);
BENCHMARK_CAPTURE(BM_ServiceSearch, SoundAlike, "?", 720);

}  // namespace
