// Searching an index file of 100,000 street names: an exact key, a sound-alike term with the
// geocode service's default spelling threshold (720), and a plain scan of the same keys for
// scale. The file is built once in a temporary folder and searched through MTCHWrapper, as the
// geocoding index service searches it (open, parse, results, close).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "matcher/Matcher.h"

namespace {

constexpr int kKeys = 100000;
const char* const kStamp = "bench";

std::vector<std::string> makeNames() {
  static const char* const syllables[] = {"AL",  "BER", "CA",  "DON", "EL", "FRA", "GAR", "HOL", "IN",  "JO",
                                          "KEN", "LA",  "MAR", "NOR", "O",  "PER", "RO",  "SAN", "TER", "VIL"};
  std::mt19937 random(42);
  std::vector<std::string> names;
  names.reserve(kKeys);
  for (int i = 0; i < kKeys; ++i) {
    std::string name;
    const int parts = 2 + static_cast<int>(random() % 3);
    for (int p = 0; p < parts; ++p) name += syllables[random() % 20];
    names.push_back(name + (i % 3 ? " ST" : " AVE"));
  }
  return names;
}

struct IndexFile {
  IndexFile() : names(makeNames()) {
    char folder[] = "/tmp/matcher_bench_XXXXXX";
    dir = mkdtemp(folder);
    definition = "FILE " + dir + "/streets.gci\nINDEX 1 STNAME\nEND";
    library = MTCH_LibInit();
    master = MTCH_dbMasterIndexCreate(library);
    wrapper = MTCHWrapper::create(library, master);
    _dbIndexHandle* handle = open();
    wrapper->dbSetNumRecords(handle, kKeys);
    for (int i = 0; i < kKeys; ++i) wrapper->dbInsert(handle, names[i].c_str(), i + 1, 2);
    wrapper->dbClose(&handle);
  }
  ~IndexFile() {
    wrapper->release();
    MTCH_dbMasterIndexClose(master);
    MTCH_LibExit(library);
    std::remove((dir + "/streets.gci").c_str());
    rmdir(dir.c_str());
  }
  _dbIndexHandle* open() {
    return wrapper->dbOpen("STNAME", 'S', 'S', nullptr, 63, 10, 10, definition.c_str(), kStamp, 1);
  }
  long search(const std::string& text, float threshold) {
    _dbIndexHandle* handle = open();
    long found = 0;
    if (wrapper->dbParse(handle, text.c_str(), threshold)) {
      _dbQueryResult* result = wrapper->dbReturnQueryResult(handle);
      while (wrapper->dbGetNextQueryResult(result) != 0) ++found;
      wrapper->dbDeleteQueryResult(result);
    }
    wrapper->dbClose(&handle);
    return found;
  }

  std::vector<std::string> names;
  std::string dir, definition;
  MTCH_Library* library;
  MTCH_MasterIndex* master;
  MTCHWrapper* wrapper;
};

IndexFile& indexFile() {
  static IndexFile file;
  return file;
}

void BM_ExactSearch(benchmark::State& state) {
  IndexFile& file = indexFile();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(file.search("STNAME=\"" + file.names[i] + "\"", 1000));
    i = (i + 7919) % kKeys;
  }
}
BENCHMARK(BM_ExactSearch);

void BM_SoundAlikeSearch(benchmark::State& state) {
  IndexFile& file = indexFile();
  size_t i = 0;
  long candidates = 0;
  for (auto _ : state) {
    candidates += file.search("STNAME=\"" + file.names[i] + "\"?", 720);
    i = (i + 7919) % kKeys;
  }
  state.counters["candidates"] =
      benchmark::Counter(static_cast<double>(candidates), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SoundAlikeSearch);

// For scale: comparing the searched name with every key.
void BM_ScanAllKeys(benchmark::State& state) {
  IndexFile& file = indexFile();
  size_t i = 0;
  for (auto _ : state) {
    long found = 0;
    for (const std::string& name : file.names) found += name == file.names[i];
    benchmark::DoNotOptimize(found);
    i = (i + 7919) % kKeys;
  }
}
BENCHMARK(BM_ScanAllKeys);

}  // namespace
