// The bin spatial index: tree sizing, bins, records, the grid mapping, searches compared with a
// scan, the whole-extent answer, writing in place, and damaged index files.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "corekit/CVemUString.h"
#include "corekit/ERectangle.h"
#include "corekit/IVemErrorHandler.h"
#include "shapeaccess/CShpList.h"
#include "shapeaccess/CShpRecordFile.h"
#include "shapeaccess/VemBinIndex.h"
#include "shapeaccess/VemBinIndexBuilder.h"
#include "vemtest/RecordingSink.h"
#include "vemtest/TempDir.h"

namespace {

CVemUString upath(const std::string& p) { return CVemUString(p.c_str(), "UTF-8"); }

std::vector<int32_t> sorted(CShpList& list) {
  std::vector<int32_t> out;
  list.reset();
  for (int32_t v = list.next(); v != -1; v = list.next()) out.push_back(v);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<int32_t> range(int32_t first, int32_t last) {
  std::vector<int32_t> out;
  for (int32_t i = first; i <= last; ++i) out.push_back(i);
  return out;
}

TEST(BinIndexBuilder, LevelsGrowWithTheFeatureCountUpTo19) {
  struct Case {
    int n, levels;
  } cases[] = {{0, 2}, {1, 2}, {24, 2}, {25, 3}, {56, 3}, {57, 4}, {2097144, 18}, {2097145, 19}, {INT_MAX, 19}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(VemBinIndexBuilder::levelsFor(c.n), c.levels);
  }
  VemBinIndexBuilder small(24, ERectangle(0, 0, 1, 1));
  EXPECT_EQ(small.getLevels(), 2);
  EXPECT_EQ(small.getBinCount(), 3);
}

TEST(BinIndexBuilder, FindsTheSmallestBinHoldingTheGridBox) {
  VemBinIndexBuilder builder(1000, ERectangle(0, 0, 255, 255));  // 7 levels
  ASSERT_EQ(builder.getLevels(), 7);
  struct Case {
    const char* name;
    VemBinIndexBuilder::IntBox box;
    int bin;
  } cases[] = {
      {"straddles x = 128 at level 2", {100, 10, 200, 20}, 1},
      {"starts at 128: not above the middle", {128, 10, 129, 20}, 1},
      {"right half, straddles y = 128", {130, 100, 140, 200}, 2},
      {"left half, straddles y = 128", {10, 100, 20, 200}, 3},
      {"left half, lower half, straddles x = 64", {60, 10, 70, 20}, 7},
      {"right half, upper half, straddles x = 224", {200, 200, 250, 250}, 16},
      {"the smallest bin at the top right", {255, 255, 255, 255}, 64},
      {"the smallest bin at the bottom left", {0, 0, 1, 1}, 127},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(builder.FindBin(c.box), c.bin);
  }
}

TEST(BinIndexBuilder, MapsBoxesToTheGridWithinItsBytes) {
  VemBinIndexBuilder builder(10, ERectangle(100, 200, 355, 455));  // one unit per step
  struct Case {
    const char* name;
    ERectangle box;
    int x0, y0, x1, y1;
  } cases[] = {
      {"inside", ERectangle(110.5, 220.5, 120.5, 230.5), 10, 20, 21, 31},
      {"the whole extent", ERectangle(100, 200, 355, 455), 0, 0, 255, 255},
      {"beyond the extent on every side", ERectangle(0, 0, 1000, 1000), 0, 0, 255, 255},
      {"right of the extent", ERectangle(400, 300, 500, 310), 255, 100, 255, 111},
      {"left of the extent", ERectangle(0, 300, 50, 310), 0, 100, 0, 111},
      {"just left of the extent", ERectangle(99.5, 300, 99.5, 310), 0, 100, 1, 111},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const VemBinIndexBuilder::IntBox g = builder.toGrid(c.box);
    EXPECT_EQ(g.x0, c.x0);
    EXPECT_EQ(g.y0, c.y0);
    EXPECT_EQ(g.x1, c.x1);
    EXPECT_EQ(g.y1, c.y1);
  }
  // Inverted boxes are not filed; nor more features than announced.
  EXPECT_EQ(builder.AddFeature(1, ERectangle(5, 0, 4, 1)), 0);
  EXPECT_EQ(builder.AddFeature(1, ERectangle(0, 5, 1, 4)), 0);
  for (int i = 1; i <= 10; ++i) EXPECT_EQ(builder.AddFeature(i, ERectangle(110, 210, 111, 211)), 1);
  EXPECT_EQ(builder.AddFeature(11, ERectangle(110, 210, 111, 211)), 0);
}

TEST(BinIndexBuilder, ABinOf250FeaturesIsWrittenAsThreeRecords) {
  vemtest::TempDir dir;
  const std::string path = dir / "many.sbn";
  VemBinIndexBuilder builder(250, ERectangle(0, 0, 100, 100));
  // Every box straddles the middle: all stay in bin 1.
  for (int i = 1; i <= 250; ++i) ASSERT_EQ(builder.AddFeature(i, ERectangle(40, 40, 60, 60)), 1);
  ASSERT_EQ(builder.Finish(upath(path)), 1);
  CShpRecordFile file(upath(path));
  ASSERT_EQ(file.open(CShpRecordFile::KIND_INDEXED, 0), 0);
  EXPECT_EQ(file.getVersion(), -400);
  ASSERT_EQ(file.getRecordCount(), 4);
  EXPECT_EQ(file.getRecordLength(0), 8);  // the bin table: bin 1 only
  EXPECT_EQ(file.getRecordLength(1), 800);
  EXPECT_EQ(file.getRecordLength(2), 800);
  EXPECT_EQ(file.getRecordLength(3), 400);
  unsigned char table[8];
  ASSERT_EQ(file.readRecord(0, table, 8), 0);
  // First record number 2 (1-based), 250 features, big-endian.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(table), 8), std::string("\0\0\0\x02\0\0\0\xfa", 8));
  // The user header: n, then the extent as big-endian doubles.
  unsigned char user[36];
  file.getUserHeader(user, 36);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(user), 4), std::string("\0\0\0\xfa", 4));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(user + 20), 8), std::string("\x40\x59\0\0\0\0\0\0", 8));  // 100.0
  file.close();

  VemBinIndex index;
  ASSERT_EQ(index.Open(upath(path), 1, 0), 0);
  CShpList list;
  EXPECT_EQ(index.Search(ERectangle(50, 50, 51, 51), list), 250);
  EXPECT_EQ(sorted(list), range(1, 250));
}

TEST(BinIndexBuilder, SmallBinsMoveIntoTheirParent) {
  vemtest::TempDir dir;
  VemBinIndexBuilder builder(100, ERectangle(0, 0, 255, 255));  // 4 levels, one unit per step
  ASSERT_EQ(builder.getLevels(), 4);
  // Bins 4 and 5 (the right half, upper and lower quarter, straddling x = 192) hold three and
  // two features; together they fit in their parent, bin 2.
  for (int i = 1; i <= 3; ++i) builder.AddFeature(i, ERectangle(150, 150, 200, 160));
  for (int i = 4; i <= 5; ++i) builder.AddFeature(i, ERectangle(150, 10, 200, 20));
  ASSERT_EQ(builder.getBinFeatureCount(4), 3);
  ASSERT_EQ(builder.getBinFeatureCount(5), 2);
  EXPECT_EQ(builder.getHighestBin(), 5);
  ASSERT_EQ(builder.Finish(upath(dir / "collapsed.sbn")), 1);
  EXPECT_EQ(builder.getBinFeatureCount(2), 5);
  EXPECT_EQ(builder.getBinFeatureCount(4), 0);
  EXPECT_EQ(builder.getBinFeatureCount(5), 0);
  EXPECT_EQ(builder.getHighestBin(), 2);
  // The second child's features come first, then the first child's, newest first in each.
  CShpRecordFile file(upath(dir / "collapsed.sbn"));
  ASSERT_EQ(file.open(CShpRecordFile::KIND_INDEXED, 0), 0);
  ASSERT_EQ(file.getRecordCount(), 2);
  ASSERT_EQ(file.getRecordLength(1), 40);
  unsigned char entries[40];
  ASSERT_EQ(file.readRecord(1, entries, 40), 0);
  std::vector<int> order;
  for (int i = 0; i < 5; ++i) order.push_back(entries[i * 8 + 7]);
  EXPECT_EQ(order, (std::vector<int>{5, 4, 3, 2, 1}));
}

TEST(BinIndex, AZeroWidthExtentMapsEveryFeatureToTheFirstColumn) {
  vemtest::TempDir dir;
  const std::string path = dir / "line.sbn";
  const ERectangle extent(5, 0, 5, 100);
  VemBinIndexBuilder builder(3, extent);
  for (int i = 1; i <= 3; ++i) {
    const ERectangle box(5, i * 20.0, 5, i * 20.0 + 1);
    const VemBinIndexBuilder::IntBox g = builder.toGrid(box);
    EXPECT_EQ(g.x0, 0);
    EXPECT_EQ(g.x1, 1);
    ASSERT_EQ(builder.AddFeature(i, box), 1);
  }
  ASSERT_EQ(builder.Finish(upath(path)), 1);
  VemBinIndex index;
  ASSERT_EQ(index.Open(upath(path), 1, 0), 0);
  const VemBinIndex::SearchBox q = index.toGrid(ERectangle(5, 39, 5, 41));
  EXPECT_EQ(q.x0, 0);
  EXPECT_EQ(q.x1, 1);
  CShpList list;
  EXPECT_EQ(index.Search(ERectangle(5, 39, 5, 41), list), 1);
  EXPECT_EQ(sorted(list), std::vector<int32_t>{2});
}

TEST(BinIndex, TheWholeExtentAnswersEveryFeatureWithoutReadingTheFile) {
  vemtest::TempDir dir;
  const std::string path = dir / "whole.sbn";
  VemBinIndexBuilder builder(10, ERectangle(0, 0, 100, 100));
  // Only features 1 to 5 are filed; a null shape has no box.
  for (int i = 1; i <= 5; ++i) ASSERT_EQ(builder.AddFeature(i, ERectangle(i * 10.0, 10, i * 10.0 + 5, 15)), 1);
  ASSERT_EQ(builder.Finish(upath(path)), 1);
  VemBinIndex index;
  ASSERT_EQ(index.Open(upath(path), 1, 0), 0);
  // Cut the records off the file: a search that read it would fail.
  std::filesystem::resize_file(path, 110);
  CShpList list;
  EXPECT_EQ(index.Search(ERectangle(-1, -1, 101, 101), list), 10);
  EXPECT_EQ(sorted(list), range(1, 10));
  CShpList none;
  EXPECT_EQ(index.Search(ERectangle(200, 200, 300, 300), none), 0);
  CShpList part;
  EXPECT_LT(index.Search(ERectangle(10, 10, 20, 20), part), 0);
}

TEST(BinIndex, ARectangleTouchingTheExtentsEdgeSearchesTheTree) {
  vemtest::TempDir dir;
  const std::string path = dir / "edge.sbn";
  VemBinIndexBuilder builder(3, ERectangle(0, 0, 100, 100));
  builder.AddFeature(1, ERectangle(0, 10, 5, 20));     // reaches the left edge
  builder.AddFeature(2, ERectangle(50, 50, 60, 60));   // in the middle
  builder.AddFeature(3, ERectangle(95, 10, 100, 20));  // reaches the right edge
  ASSERT_EQ(builder.Finish(upath(path)), 1);
  VemBinIndex index;
  ASSERT_EQ(index.Open(upath(path), 1, 0), 0);
  CShpList left;
  EXPECT_EQ(index.Search(ERectangle(-50, 0, 0, 100), left), 1);
  EXPECT_EQ(sorted(left), std::vector<int32_t>{1});
  CShpList right;
  EXPECT_EQ(index.Search(ERectangle(100, 0, 150, 100), right), 1);
  EXPECT_EQ(sorted(right), std::vector<int32_t>{3});
}

// Thousands of random boxes and queries: a search never drops a feature whose box meets the
// rectangle; the 256-step grid may add near misses.
TEST(BinIndex, SearchesFindEveryHitOfAScan) {
  vemtest::TempDir dir;
  const std::string path = dir / "random.sbn";
  std::mt19937 random(4242);
  const ERectangle extent(-180, -90, 180, 90);
  std::uniform_real_distribution<double> x(-180, 180), y(-90, 90), size(0, 4), big(0, 60);
  const int n = 5000;
  std::vector<ERectangle> boxes;
  for (int i = 0; i < n; ++i) {
    const double w = i % 50 == 0 ? big(random) : size(random), h = i % 50 == 0 ? big(random) : size(random);
    const double left = std::min(x(random), 180 - w), bottom = std::min(y(random), 90 - h);
    boxes.emplace_back(left, bottom, left + w, bottom + h);
  }
  VemBinIndexBuilder builder(n, extent);
  for (int i = 0; i < n; ++i) ASSERT_EQ(builder.AddFeature(i + 1, boxes[static_cast<size_t>(i)]), 1);
  ASSERT_EQ(builder.Finish(upath(path)), 1);
  VemBinIndex index;
  ASSERT_EQ(index.Open(upath(path), 1, 0), 0);
  EXPECT_EQ(index.getFeatureCount(), n);
  long found = 0, expectedTotal = 0;
  for (int q = 0; q < 2000; ++q) {
    const double w = q % 10 == 0 ? big(random) : size(random) * 3, h = q % 10 == 0 ? big(random) : size(random) * 3;
    const double left = x(random) - w / 2, bottom = y(random) - h / 2;
    const ERectangle query(left, bottom, left + w, bottom + h);
    CShpList list;
    const int count = index.Search(query, list);
    ASSERT_GE(count, 0);
    const std::vector<int32_t> got = sorted(list);
    ASSERT_EQ(std::adjacent_find(got.begin(), got.end()), got.end()) << "a feature answered twice";
    const std::set<int32_t> answered(got.begin(), got.end());
    for (int i = 0; i < n; ++i) {
      if (!boxes[static_cast<size_t>(i)].Intersects(query)) continue;
      ++expectedTotal;
      ASSERT_TRUE(answered.count(i + 1)) << "query " << q << " misses feature " << i + 1;
    }
    found += count;
  }
  // Near misses stay few: the grid is fine enough to be worth reading.
  EXPECT_LT(found, expectedTotal * 3);
}

TEST(BinIndex, FinishRenamesACompletePairIntoPlace) {
  vemtest::TempDir dir;
  const std::string path = dir / "roads.sbn";
  auto build = [&](int n) {
    VemBinIndexBuilder builder(n, ERectangle(0, 0, 10, 10));
    for (int i = 1; i <= n; ++i) builder.AddFeature(i, ERectangle(i % 10, 1, i % 10 + 0.5, 2));
    return builder.Finish(upath(path));
  };
  ASSERT_EQ(build(4), 1);
  // A reader of the old pair goes on reading it while a new one replaces it.
  VemBinIndex old;
  ASSERT_EQ(old.Open(upath(path), 1, 0), 0);
  ASSERT_EQ(build(40), 1);
  CShpList list;
  EXPECT_EQ(old.Search(ERectangle(1, 1, 2, 2), list), 2);
  VemBinIndex fresh;
  ASSERT_EQ(fresh.Open(upath(path), 1, 0), 0);
  EXPECT_EQ(fresh.getFeatureCount(), 40);
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(dir.path())) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"roads.sbn", "roads.sbx"}));

  unsigned long low = 0, high = 0;
  EXPECT_NE(VemBinIndex::IndexExists(upath(path), &low, &high), 0);
  EXPECT_NE(high, 0u);
  old.Close();
  fresh.Close();
  EXPECT_NE(VemBinIndex::DeleteIndex(upath(path)), 0);
  EXPECT_EQ(VemBinIndex::IndexExists(upath(path), nullptr, nullptr), 0);
}

TEST(BinIndex, AnIndexThatCannotBeWrittenIsReportedAndLeavesNothing) {
  vemtest::WithRecordingSink messages{icu::Locale::getDefault()};
  vemtest::TempDir dir;
  VemBinIndexBuilder builder(1, ERectangle(0, 0, 1, 1));
  builder.AddFeature(1, ERectangle(0, 0, 1, 1));
  EXPECT_EQ(builder.Finish(upath(dir / "missing-folder/roads.sbn")), 0);
  ASSERT_EQ(messages.sink->messages.size(), 1u);
  EXPECT_EQ(messages.sink->messages[0].level, VEM_MSG_ERROR);
  EXPECT_EQ(messages.sink->messages[0].text, "shapeaccess:msgBININDEXWRITEFAIL");
  // The bundle has the text.
  CVemUString text;
  const icu::Formattable name("roads.sbn");
  ASSERT_NE(messages.sink->getMsg(text, "shapeaccess", "msgBININDEXWRITEFAIL", &name, nullptr, nullptr), 0);
  std::string formatted;
  text.toUTF8String(formatted);
  EXPECT_EQ(formatted, "The spatial index \"roads.sbn\" could not be written.");
  EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

// The damaged pairs of tests/data: each is refused at open, or its search ends with a
// negative result, and no read leaves the file (the sanitizer build shows it).
TEST(BinIndex, DamagedIndexFilesAreRefused) {
  struct Case {
    const char* name;  // the ".sbn" file in tests/data
    int open;
    int search;  // the sign of the search result when it opened
  } cases[] = {
      {"valid.sbn", SHP_SUCCESS, 1},
      {"little-endian.sbn", SHP_SUCCESS, 1},
      {"more-records-than-the-index-holds.sbn", SHP_FAILURE, 0},
      {"negative-offset.sbn", SHP_SUCCESS, -1},
      {"offset-past-the-end.sbn", SHP_SUCCESS, -1},
      {"cut-inside-the-header.sbn", SHP_FAILURE, 0},
      {"bin-count-past-the-records.sbn", SHP_SUCCESS, -1},
      {"bin-record-past-the-records.sbn", SHP_SUCCESS, -1},
      {"feature-number-past-the-count.sbn", SHP_SUCCESS, -1},
      {"bins-sharing-records.sbn", SHP_SUCCESS, -1},
      {"inverted-extent.sbn", SHP_FAILURE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemBinIndex index;
    ASSERT_EQ(index.Open(upath(std::string(VEM_TEST_DATA_DIR) + "/" + c.name), 1, 0), c.open);
    if (c.open != SHP_SUCCESS) continue;
    CShpList list;
    const int found = index.Search(ERectangle(10, 10, 60, 60), list);
    EXPECT_EQ(found > 0 ? 1 : found < 0 ? -1 : 0, c.search) << found;
  }
}

}  // namespace
