// The in-memory R-tree, its result list and the process-wide cache of trees.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "corekit/CVemUString.h"
#include "corekit/VemRef.h"
#include "corekit/VemThreads.h"
#include "geomkit/CVemEnvelopeImpl.h"
#include "shapeaccess/CRTreeManager.h"
#include "shapeaccess/CShpList.h"
#include "shapeaccess/CShpTree.h"

namespace {

// An envelope from its corner and signed extents.
VemRef<CVemEnvelopeImpl> envelope(double x, double y, double w, double h) {
  VemRef<CVemEnvelopeImpl> e(new CVemEnvelopeImpl());
  e->set(x, y, x + w, y + h);
  return e;
}

std::vector<int32_t> values(CShpList& list) {
  std::vector<int32_t> out;
  list.reset();
  for (int32_t v = list.next(); v != -1; v = list.next()) out.push_back(v);
  return out;
}

std::vector<int32_t> search(const CShpTree& tree, double x, double y, double w, double h) {
  std::unique_ptr<CShpList> found(tree.search(*envelope(x, y, w, h)));
  EXPECT_NE(found, nullptr);
  return found ? values(*found) : std::vector<int32_t>();
}

TEST(ShpList, GrowsPastItsFirstCapacityKeepingEveryValue) {
  CShpList list;
  for (int32_t i = 0; i < 2500; ++i) ASSERT_EQ(list.insert(2500 - i), 1);
  EXPECT_EQ(list.getCount(), 2500);
  const std::vector<int32_t> all = values(list);
  for (int32_t i = 0; i < 2500; ++i) ASSERT_EQ(all[static_cast<size_t>(i)], 2500 - i);
  EXPECT_EQ(list.next(), -1);
  list.sort();
  ASSERT_NE(list.search(1), nullptr);
  EXPECT_EQ(*list.search(1777), 1777);
  EXPECT_EQ(list.search(0), nullptr);
  EXPECT_EQ(list.search(2501), nullptr);
  list.reset();
  EXPECT_EQ(list.next(), 1);
}

TEST(ShpTree, The33rdEntryOfALeafSplitsTheRoot) {
  CShpTree tree;
  for (int i = 1; i <= 32; ++i) ASSERT_NE(tree.insert(*envelope(i * 10.0, 0, 1, 1), i), nullptr);
  ASSERT_TRUE(tree.root()->isLeaf());
  EXPECT_EQ(tree.root()->childCount(), 32);
  ASSERT_NE(tree.insert(*envelope(330, 0, 1, 1), 33), nullptr);
  const CShpNode* root = tree.root();
  ASSERT_FALSE(root->isLeaf());
  ASSERT_EQ(root->childCount(), 2);
  EXPECT_TRUE(root->child(0)->isLeaf());
  EXPECT_TRUE(root->child(1)->isLeaf());
  EXPECT_EQ(root->child(0)->childCount() + root->child(1)->childCount(), 33);
  EXPECT_DOUBLE_EQ(root->box().Left(), 10);
  EXPECT_DOUBLE_EQ(root->box().Right(), 331);
  // The seeds are the two entries farthest apart; each leaf holds one end of the row.
  EXPECT_DOUBLE_EQ(std::min(root->child(0)->box().Left(), root->child(1)->box().Left()), 10);
  EXPECT_DOUBLE_EQ(std::max(root->child(0)->box().Right(), root->child(1)->box().Right()), 331);
}

TEST(ShpTree, NegativeExtentsAreStoredNormalised) {
  CShpTree tree;
  const CShpNode* entry = tree.insert(*envelope(10, 20, -4, -6), 7);
  ASSERT_NE(entry, nullptr);
  EXPECT_DOUBLE_EQ(entry->box().Left(), 6);
  EXPECT_DOUBLE_EQ(entry->box().Bottom(), 14);
  EXPECT_DOUBLE_EQ(entry->box().Right(), 10);
  EXPECT_DOUBLE_EQ(entry->box().Top(), 20);
  EXPECT_EQ(entry->feature(), 7);
  EXPECT_EQ(search(tree, 7, 15, 1, 1), std::vector<int32_t>{7});
  EXPECT_EQ(search(tree, 11, 15, 1, 1), std::vector<int32_t>{});
}

TEST(ShpTree, AnEmptyTreeAnswersAnEmptyList) {
  CShpTree tree;
  EXPECT_TRUE(search(tree, -1e9, -1e9, 2e9, 2e9).empty());
  tree.insert(*envelope(0, 0, 1, 1), 1);
  tree.clear();
  EXPECT_TRUE(search(tree, -1e9, -1e9, 2e9, 2e9).empty());
  tree.insert(*envelope(0, 0, 1, 1), 2);
  EXPECT_EQ(search(tree, 0, 0, 1, 1), std::vector<int32_t>{2});
}

// Several thousand random boxes: every search answers exactly the boxes a scan finds, sorted,
// touching edges included.
TEST(ShpTree, SearchesMatchAScanOfEveryBox) {
  std::mt19937 random(20261218);
  std::uniform_real_distribution<double> at(0, 1000), size(0, 30);
  struct Box {
    double x, y, w, h;
  };
  std::vector<Box> boxes;
  CShpTree tree;
  for (int32_t i = 1; i <= 5000; ++i) {
    Box b{at(random), at(random), size(random), size(random)};
    boxes.push_back(b);
    ASSERT_NE(tree.insert(*envelope(b.x, b.y, b.w, b.h), i), nullptr);
  }
  // An edge-touching query.
  const Box& first = boxes.front();
  EXPECT_FALSE(search(tree, first.x + first.w, first.y, 5, 5).empty());
  for (int q = 0; q < 300; ++q) {
    const Box query{at(random), at(random), size(random) * 4, size(random) * 4};
    std::vector<int32_t> expected;
    for (size_t i = 0; i < boxes.size(); ++i) {
      const Box& b = boxes[i];
      if (b.x <= query.x + query.w && query.x <= b.x + b.w && b.y <= query.y + query.h && query.y <= b.y + b.h)
        expected.push_back(static_cast<int32_t>(i + 1));
    }
    ASSERT_EQ(search(tree, query.x, query.y, query.w, query.h), expected) << "query " << q;
  }
}

TEST(RTreeManager, HoldersOfOnePathShareOneTreeUntilTheLastReleases) {
  CRTreeManager& cache = CRTreeManager::instance();
  const int before = cache.getCount();
  const CVemUString path("/data/roads.shp");
  EXPECT_EQ(cache.getRTree(path), nullptr);
  CShpTree* first = cache.addRTree(path);
  ASSERT_NE(first, nullptr);
  first->insert(*envelope(0, 0, 1, 1), 1);
  CShpTree* second = cache.getRTree(path);
  EXPECT_EQ(second, first);
  // Exact paths: another letter case is another file.
  EXPECT_EQ(cache.getRTree(CVemUString("/data/ROADS.shp")), nullptr);
  EXPECT_EQ(cache.releaseRTree(first), 0);
  EXPECT_EQ(cache.getCount(), before + 1);
  EXPECT_EQ(search(*second, 0, 0, 1, 1), std::vector<int32_t>{1});
  EXPECT_EQ(cache.releaseRTree(second), 0);
  EXPECT_EQ(cache.getCount(), before);
  EXPECT_EQ(cache.getRTree(path), nullptr);
  EXPECT_EQ(cache.releaseRTree(second), -1);
}

// Threads opening and closing shapefiles of two paths share their trees the way the shapefile
// does it: look up or add and fill under the cache mutex, search without it, release.
TEST(RTreeManager, ThreadsShareAndReleaseTreesSafely) {
  CRTreeManager& cache = CRTreeManager::instance();
  const int before = cache.getCount();
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      const CVemUString path(t % 2 ? "/data/a.shp" : "/data/b.shp");
      for (int i = 0; i < 200; ++i) {
        CShpTree* tree = nullptr;
        {
          VemLock lock(CRTreeManager::cacheMutex());
          tree = cache.getRTree(path);
          if (!tree) {
            tree = cache.addRTree(path);
            for (int f = 1; tree && f <= 50; ++f) tree->insert(*envelope(f, f, 0.5, 0.5), f);
          }
        }
        if (!tree) {
          ++wrong;
          continue;
        }
        if (search(*tree, 0, 0, 100, 100).size() != 50) ++wrong;
        if (cache.releaseRTree(tree) != 0) ++wrong;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(cache.getCount(), before);
}

TEST(RTreeManager, LongPathsAreComparedInFull) {
  CRTreeManager& cache = CRTreeManager::instance();
  const std::string common = "/data/" + std::string(1100, 'd');
  const CVemUString a((common + "/a.shp").c_str()), b((common + "/b.shp").c_str());
  CShpTree* ta = cache.addRTree(a);
  ASSERT_NE(ta, nullptr);
  EXPECT_EQ(cache.getRTree(b), nullptr);
  CShpTree* tb = cache.addRTree(b);
  ASSERT_NE(tb, nullptr);
  EXPECT_NE(ta, tb);
  CShpTree* again = cache.getRTree(a);
  EXPECT_EQ(again, ta);
  cache.releaseRTree(again);
  cache.releaseRTree(ta);
  cache.releaseRTree(tb);
}

}  // namespace
