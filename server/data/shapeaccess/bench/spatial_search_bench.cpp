// Spatial searches of the two indexes against a scan of every feature box, on the same random
// boxes and query rectangles: the bin index read from its files, the in-memory R-tree, and the
// scan that either saves. Also the cost of building each.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "corekit/CVemUString.h"
#include "corekit/ERectangle.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemEnvelopeImpl.h"
#include "shapeaccess/CShpList.h"
#include "shapeaccess/CShpTree.h"
#include "shapeaccess/VemBinIndex.h"
#include "shapeaccess/VemBinIndexBuilder.h"

namespace {

const ERectangle kExtent(0, 0, 10000, 10000);

// n feature boxes of up to 20 units, and 256 query rectangles of about 2% of the extent's width.
struct Data {
  std::vector<ERectangle> boxes;
  std::vector<ERectangle> queries;
  std::string indexPath;
  CShpTree tree;
};

std::vector<ERectangle> randomBoxes(int n, double maxSize, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_real_distribution<double> at(0, 10000 - maxSize), size(0, maxSize);
  std::vector<ERectangle> out;
  for (int i = 0; i < n; ++i) {
    const double x = at(random), y = at(random);
    out.emplace_back(x, y, x + size(random), y + size(random));
  }
  return out;
}

VemRef<CVemEnvelopeImpl> envelopeOf(const ERectangle& r) {
  VemRef<CVemEnvelopeImpl> e(new CVemEnvelopeImpl());
  e->set(r.Left(), r.Bottom(), r.Right(), r.Top());
  return e;
}

std::string writeIndex(const std::vector<ERectangle>& boxes, const std::string& path) {
  VemBinIndexBuilder builder(static_cast<int>(boxes.size()), kExtent);
  for (size_t i = 0; i < boxes.size(); ++i) builder.AddFeature(static_cast<int32_t>(i + 1), boxes[i]);
  builder.Finish(CVemUString(path.c_str()));
  return path;
}

const std::string& folder() {
  static const std::string path = [] {
    char pattern[] = "/tmp/spatial-bench-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    return std::string(made ? made : "/tmp");
  }();
  return path;
}

Data& data(int n) {
  static std::map<int, std::unique_ptr<Data>> cache;
  std::unique_ptr<Data>& d = cache[n];
  if (!d) {
    d = std::make_unique<Data>();
    d->boxes = randomBoxes(n, 20, 1);
    d->queries = randomBoxes(256, 200, 2);
    d->indexPath = writeIndex(d->boxes, folder() + "/bench" + std::to_string(n) + ".sbn");
    for (size_t i = 0; i < d->boxes.size(); ++i) d->tree.insert(*envelopeOf(d->boxes[i]), static_cast<int32_t>(i + 1));
  }
  return *d;
}

void BM_BinIndexSearch(benchmark::State& state) {
  Data& d = data(static_cast<int>(state.range(0)));
  VemBinIndex index;
  if (index.Open(CVemUString(d.indexPath.c_str()), 1, 0) != 0) {
    state.SkipWithError("the index did not open");
    return;
  }
  size_t q = 0;
  for (auto _ : state) {
    CShpList list;
    benchmark::DoNotOptimize(index.Search(d.queries[q++ % d.queries.size()], list));
  }
}

void BM_RTreeSearch(benchmark::State& state) {
  Data& d = data(static_cast<int>(state.range(0)));
  std::vector<VemRef<CVemEnvelopeImpl>> queries;
  for (const ERectangle& r : d.queries) queries.push_back(envelopeOf(r));
  size_t q = 0;
  for (auto _ : state) {
    std::unique_ptr<CShpList> found(d.tree.search(*queries[q++ % queries.size()]));
    benchmark::DoNotOptimize(found.get());
  }
}

void BM_ScanEveryBox(benchmark::State& state) {
  Data& d = data(static_cast<int>(state.range(0)));
  size_t q = 0;
  for (auto _ : state) {
    const ERectangle& query = d.queries[q++ % d.queries.size()];
    CShpList list;
    for (size_t i = 0; i < d.boxes.size(); ++i)
      if (d.boxes[i].Intersects(query)) list.insert(static_cast<int32_t>(i + 1));
    benchmark::DoNotOptimize(list.getCount());
  }
}

void BM_BinIndexBuild(benchmark::State& state) {
  Data& d = data(static_cast<int>(state.range(0)));
  const std::string path = folder() + "/build.sbn";
  for (auto _ : state) writeIndex(d.boxes, path);
}

void BM_RTreeBuild(benchmark::State& state) {
  Data& d = data(static_cast<int>(state.range(0)));
  std::vector<VemRef<CVemEnvelopeImpl>> envelopes;
  for (const ERectangle& r : d.boxes) envelopes.push_back(envelopeOf(r));
  for (auto _ : state) {
    CShpTree tree;
    for (size_t i = 0; i < envelopes.size(); ++i) tree.insert(*envelopes[i], static_cast<int32_t>(i + 1));
    benchmark::DoNotOptimize(tree.root());
  }
}

BENCHMARK(BM_BinIndexSearch)->Arg(10000)->Arg(200000);
BENCHMARK(BM_RTreeSearch)->Arg(10000)->Arg(200000);
BENCHMARK(BM_ScanEveryBox)->Arg(10000)->Arg(200000);
BENCHMARK(BM_BinIndexBuild)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RTreeBuild)->Arg(10000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace
