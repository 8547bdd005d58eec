// Out of memory: each reader and writer of the library is run again and again with the n-th
// allocation failing, for every n until a run meets no failure. A run must end in a clean
// result (success, or the call's failure code), never an exception or a broken object.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <string>

#include "corekit/CVemUString.h"
#include "corekit/ERectangle.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemEnvelopeImpl.h"
#include "shapeaccess/CRTreeManager.h"
#include "shapeaccess/CShpList.h"
#include "shapeaccess/CShpRecordFile.h"
#include "shapeaccess/CShpTree.h"
#include "shapeaccess/VemBinIndex.h"
#include "shapeaccess/VemBinIndexBuilder.h"
#include "shapeaccess/VirtualFile.h"
#include "vemtest/TempDir.h"

namespace {

// -1: no failure armed; otherwise the number of allocations that still succeed.
std::atomic<long> g_countdown{-1};
std::atomic<bool> g_failed{false};

void* allocate(size_t n) {
  if (g_countdown.load() >= 0 && g_countdown.fetch_sub(1) == 0) {
    g_failed = true;
    throw std::bad_alloc();
  }
  void* p = std::malloc(n ? n : 1);
  if (!p) throw std::bad_alloc();
  return p;
}

}  // namespace

// The test program's allocator: the standard containers of the library allocate through it.
void* operator new(size_t n) { return allocate(n); }
void* operator new[](size_t n) { return allocate(n); }
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  try {
    return allocate(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

CVemUString upath(const std::string& p) { return CVemUString(p.c_str(), "UTF-8"); }

// Ends the armed failure early, for a check that must not fail itself; true when it was met.
bool stopFailing() {
  g_countdown = -1;
  return g_failed;
}

// Runs `operation` with the n-th allocation failing, n = 0, 1, ... until a run completes
// without meeting the failure; `operation` checks its own results. Answers the runs made.
int failEachAllocation(const std::function<void(bool failing)>& operation) {
  for (int n = 0; n < 100000; ++n) {
    g_failed = false;
    g_countdown = n;
    bool threw = false;
    try {
      operation(true);
    } catch (...) {
      threw = true;
    }
    const bool failed = stopFailing();
    EXPECT_FALSE(threw) << "an exception left the call at allocation " << n;
    if (threw || testing::Test::HasFailure()) return n;
    if (!failed) {
      operation(false);
      return n;
    }
  }
  ADD_FAILURE() << "the operation never completed";
  return -1;
}

void writeIndex(const std::string& path, int n) {
  VemBinIndexBuilder builder(n, ERectangle(0, 0, 100, 100));
  for (int i = 1; i <= n; ++i)
    builder.AddFeature(i, ERectangle(i % 100, (i * 7) % 100, i % 100 + 2, (i * 7) % 100 + 2));
  ASSERT_EQ(builder.Finish(upath(path)), 1);
}

TEST(OutOfMemory, ReadersFailCleanly) {
  vemtest::TempDir dir;
  const std::string path = dir / "roads.sbn";
  writeIndex(path, 300);
  const int runs = failEachAllocation([&](bool failing) {
    VirtualFileHandle h = Virtualfopen(upath(path), "r", 1);
    if (h) Virtualfclose(h);
    CShpRecordFile file(upath(path));
    const int opened = file.open(CShpRecordFile::KIND_INDEXED, 1);
    EXPECT_TRUE(opened == SHP_SUCCESS || (failing && opened == SHP_FAILURE)) << opened;
    VemBinIndex index;
    const int rc = index.Open(upath(path), 1, 1);
    EXPECT_TRUE(rc == SHP_SUCCESS || (failing && rc == SHP_FAILURE)) << rc;
    if (rc != 0) return;
    CShpList list;
    const int found = index.Search(ERectangle(10, 10, 40, 40), list);
    EXPECT_TRUE(found > 0 || (failing && found == SHP_FAILURE)) << found;
  });
  EXPECT_GT(runs, 5);
}

TEST(OutOfMemory, TreesAndTheCacheFailCleanly) {
  const int runs = failEachAllocation([&](bool failing) {
    const CVemUString path("/data/parcels.shp");
    CRTreeManager& cache = CRTreeManager::instance();
    CShpTree* tree = cache.getRTree(path);
    EXPECT_EQ(tree, nullptr);
    tree = cache.addRTree(path);
    if (!tree) {
      EXPECT_TRUE(failing);
      return;
    }
    int added = 0;
    for (int i = 1; i <= 100; ++i) {
      VemRef<CVemEnvelopeImpl> e(new CVemEnvelopeImpl());
      e->set(i, i, i + 1.5, i + 1.5);
      if (tree->insert(*e, i)) ++added;
    }
    VemRef<CVemEnvelopeImpl> all(new CVemEnvelopeImpl());
    all->set(0, 0, 200, 200);
    std::unique_ptr<CShpList> found(tree->search(*all));
    // Whatever was added is found; a failed insertion leaves the tree as it was.
    if (found) {
      EXPECT_EQ(found->getCount(), added);
    }
    EXPECT_TRUE(failing || (found && added == 100));
    EXPECT_EQ(cache.releaseRTree(tree), 0);
  });
  EXPECT_GT(runs, 5);
}

TEST(OutOfMemory, TheWriterFailsCleanlyAndLeavesNothing) {
  vemtest::TempDir dir;
  const std::string path = dir / "roads.sbn";
  const int runs = failEachAllocation([&](bool failing) {
    VemBinIndexBuilder builder(150, ERectangle(0, 0, 100, 100));
    for (int i = 1; i <= 150; ++i) builder.AddFeature(i, ERectangle(i % 100, i % 50, i % 100 + 1, i % 50 + 1));
    const int ok = builder.Finish(upath(path));
    const bool met = stopFailing();
    EXPECT_TRUE(ok == 1 || met);
    if (!ok) {
      // Nothing was left behind: no temporary files, no half pair.
      for (const auto& e : std::filesystem::directory_iterator(dir.path()))
        ADD_FAILURE() << "left behind: " << e.path();
      return;
    }
    VemBinIndex index;
    EXPECT_EQ(index.Open(upath(path), 1, 0), 0);
    EXPECT_EQ(index.getFeatureCount(), 150);
    CShpList list;
    EXPECT_EQ(index.Search(ERectangle(-1, -1, 101, 101), list), 150);
    VemBinIndex::DeleteIndex(upath(path));
  });
  EXPECT_GT(runs, 5);
}

}  // namespace
