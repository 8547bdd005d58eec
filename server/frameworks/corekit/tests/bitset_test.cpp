// Bit sets: uniform sets without words, the first mixed state, ranges, counting, the
// neighbours of a bit, the logical operations and resizing.
#include <gtest/gtest.h>

#include <vector>

#include "corekit/CVemBitSet.h"

namespace {

bool hasWords(const CVemBitSet& set) {
  CVemBitSet::Word* words;
  int capacity, size, count, used;
  set.Export(words, capacity, size, count, used);
  return words != nullptr;
}

int capacityOf(const CVemBitSet& set) {
  CVemBitSet::Word* words;
  int capacity, size, count, used;
  set.Export(words, capacity, size, count, used);
  return capacity;
}

std::vector<int> setBits(const CVemBitSet& set) {
  std::vector<int> bits;
  for (int i = 0; i < set.GetSize(); ++i)
    if (set.IsSet(i)) bits.push_back(i);
  return bits;
}

// A 100-bit set with the given bits set.
CVemBitSet withBits(std::vector<int> bits, int size = 100) {
  CVemBitSet set(size);
  for (int b : bits) set.Set(b);
  return set;
}

}  // namespace

TEST(BitSet, UniformSetsHaveNoWordsAndAnswerFromTheirCount) {
  CVemBitSet set(100);
  EXPECT_EQ(set.IsSet(5), 0);
  EXPECT_EQ(set.Count(9), 0);
  EXPECT_EQ(set.GetNextSet(-1), -1);
  EXPECT_FALSE(hasWords(set));

  set.SetAll();
  EXPECT_FALSE(hasWords(set));
  EXPECT_EQ(set.IsSet(99), 1);
  EXPECT_EQ(set.Count(9), 10);
  EXPECT_EQ(set.GetNextSet(98), 99);
  EXPECT_EQ(set.GetNextSet(99), -1);
  EXPECT_EQ(set.GetPrevSet(0), -1);
  EXPECT_EQ(set.GetPrevSet(150), 99);
}

TEST(BitSet, TheFirstSingleBitAllocatesWordsAndNeighboursAreFound) {
  CVemBitSet set(100);
  set.Set(3);
  EXPECT_TRUE(hasWords(set));
  EXPECT_EQ(capacityOf(set), 32);
  EXPECT_EQ(set.Count(), 1);
  EXPECT_EQ(set.GetNextSet(0), 3);
  EXPECT_EQ(set.GetPrevSet(3), -1);
  EXPECT_EQ(set.GetPrevSet(4), 3);
  set.Set(3);
  EXPECT_EQ(set.Count(), 1);

  // The search skips whole zero words.
  set.Set(97);
  EXPECT_EQ(set.GetNextSet(3), 97);
  EXPECT_EQ(set.GetNextSet(97), -1);
  EXPECT_EQ(set.Count(96), 1);
  EXPECT_EQ(set.Count(97), 2);
}

TEST(BitSet, RangesAreLimitedToTheSetAndCountedAcrossWords) {
  struct Case {
    const char* name;
    int from, to;
    int count;
    int first, last;
  } cases[] = {
      {"past the end", 10, 200, 90, 10, 99}, {"inside one word", 33, 40, 8, 33, 40}, {"word edges", 31, 64, 34, 31, 64},
      {"whole set", 0, 99, 100, 0, 99},      {"negative start", -5, 2, 3, 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVemBitSet set(100);
    set.SetRange(c.from, c.to);
    EXPECT_EQ(set.Count(), c.count);
    EXPECT_EQ(set.GetNextSet(-1), c.first);
    EXPECT_EQ(set.GetPrevSet(100), c.last);
    EXPECT_EQ(set.Count(99), c.count);

    set.ClearRange(c.from, c.to);
    EXPECT_EQ(set.Count(), 0);
    EXPECT_EQ(set.GetNextSet(-1), -1);
  }
  CVemBitSet empty(100);
  empty.SetRange(50, 10);
  EXPECT_EQ(empty.Count(), 0);
}

TEST(BitSet, IndexesOutsideTheSetChangeNothing) {
  CVemBitSet set(100);
  set.Set(100);
  set.Set(-1);
  set.Set(1 << 20);
  EXPECT_EQ(set.Count(), 0);
  EXPECT_FALSE(hasWords(set));
  set.Set(4);
  EXPECT_EQ(set.IsSet(100), 0);
  EXPECT_EQ(set.IsSet(-3), 0);
  set.Clear(1 << 20);
  EXPECT_EQ(set.Count(), 1);
}

TEST(BitSet, NotInvertsWordsAndUniformCounts) {
  CVemBitSet set(100);
  set.Set(2);
  set.Clear(2);
  ASSERT_TRUE(hasWords(set));
  set.Not();
  for (int i = 0; i < 100; ++i) ASSERT_EQ(set.IsSet(i), 1) << i;
  set.Clear(7);
  EXPECT_EQ(set.Count(), 99);
  EXPECT_EQ(set.IsSet(7), 0);

  CVemBitSet mixed = withBits({1, 64});
  mixed.Not();
  EXPECT_EQ(mixed.Count(), 98);
  // The bits above the size stay clear, so a further count over the last word is right.
  EXPECT_EQ(mixed.Count(99), 98);
}

TEST(BitSet, LogicalOperationsWithUniformAndMixedOperands) {
  CVemBitSet all(100);
  all.SetAll();
  const CVemBitSet none(100);
  const CVemBitSet a = withBits({1, 2, 40, 99});
  const CVemBitSet b = withBits({2, 3, 99});
  struct Case {
    const char* name;
    CVemBitSet left;
    const CVemBitSet& right;
    int (CVemBitSet::*op)(const CVemBitSet&);
    std::vector<int> expected;
  } cases[] = {
      {"and mixed", a, b, &CVemBitSet::And, {2, 99}},
      {"and with all-set", a, all, &CVemBitSet::And, {1, 2, 40, 99}},
      {"all-set and mixed copies", all, b, &CVemBitSet::And, {2, 3, 99}},
      {"and with all-clear", a, none, &CVemBitSet::And, {}},
      {"or mixed", a, b, &CVemBitSet::Or, {1, 2, 3, 40, 99}},
      {"all-clear or mixed copies", none, b, &CVemBitSet::Or, {2, 3, 99}},
      {"xor mixed", a, b, &CVemBitSet::XOr, {1, 3, 40}},
      {"all-clear xor mixed", none, a, &CVemBitSet::XOr, {1, 2, 40, 99}},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ((c.left.*c.op)(c.right), 1);
    EXPECT_EQ(setBits(c.left), c.expected);
    EXPECT_EQ(c.left.Count(), static_cast<int>(c.expected.size()));
  }
  CVemBitSet x = a;
  x.XOr(all);
  EXPECT_EQ(x.Count(), 96);
  EXPECT_EQ(x.IsSet(40), 0);

  CVemBitSet o = a;
  o.Or(all);
  EXPECT_EQ(o.Count(), 100);
}

TEST(BitSet, OperandsOfAnotherSizeAreRefused) {
  CVemBitSet a = withBits({1, 2});
  const CVemBitSet small = withBits({1}, 10);
  EXPECT_EQ(a.And(small), 0);
  EXPECT_EQ(a.Or(small), 0);
  EXPECT_EQ(a.XOr(small), 0);
  EXPECT_EQ(setBits(a), (std::vector<int>{1, 2}));
}

TEST(BitSet, EqualsComparesUniformSetsByCount) {
  CVemBitSet plain(100), viaWords(100);
  plain.SetAll();
  viaWords.Set(5);
  viaWords.SetRange(0, 99);
  EXPECT_EQ(plain.Equals(viaWords), 1);
  EXPECT_EQ(viaWords.Equals(plain), 1);
  EXPECT_EQ(withBits({4, 9}).Equals(withBits({4, 9})), 1);
  EXPECT_EQ(withBits({4, 9}).Equals(withBits({4, 10})), 0);
  EXPECT_EQ(withBits({4}).Equals(withBits({4}, 101)), 0);
}

TEST(BitSet, ResizingDropsBitsAndAddsClearOrSetOnes) {
  CVemBitSet set = withBits({5, 50});
  set.SetSize(40);
  EXPECT_EQ(set.Count(), 1);
  EXPECT_EQ(setBits(set), (std::vector<int>{5}));
  // Growing again does not bring the dropped bit back.
  set.SetSize(1000);
  EXPECT_EQ(setBits(set), (std::vector<int>{5}));
  EXPECT_GT(capacityOf(set), (1000 + 31) / 32);
  set.Set(999);
  EXPECT_EQ(set.GetNextSet(5), 999);

  CVemBitSet all(10);
  all.SetAll();
  all.SetSize(20);
  EXPECT_EQ(all.Count(), 10);
  EXPECT_EQ(all.IsSet(9), 1);
  EXPECT_EQ(all.IsSet(10), 0);

  CVemBitSet grown(10);
  grown.SetAll();
  grown.Extend(5, 1);
  EXPECT_FALSE(hasWords(grown));
  EXPECT_EQ(grown.Count(), 15);
  grown.Extend(5, 0);
  EXPECT_EQ(grown.Count(), 15);
  EXPECT_EQ(grown.IsSet(16), 0);
  CVemBitSet mixed = withBits({1}, 30);
  mixed.Extend(10, 1);
  EXPECT_EQ(mixed.Count(), 11);
  EXPECT_EQ(mixed.GetNextSet(1), 30);
}

TEST(BitSet, ExportedWordsMakeAnEqualSetWhateverCountComesWithThem) {
  const CVemBitSet a = withBits({0, 33, 70});
  CVemBitSet::Word* words;
  int capacity, size, count, used;
  a.Export(words, capacity, size, count, used);
  const CVemBitSet copy(words, capacity, size, count, used);
  EXPECT_EQ(copy.Equals(a), 1);
  // A wrong count, or more used words than the size covers, cannot break the copy.
  const CVemBitSet recounted(words, capacity, size, 100, 50);
  EXPECT_EQ(recounted.Count(), 3);
  EXPECT_EQ(setBits(recounted), (std::vector<int>{0, 33, 70}));
  const CVemBitSet uniform(nullptr, 0, 64, 64, 0);
  EXPECT_EQ(uniform.IsSet(63), 1);
  const CVemBitSet copied(a);
  EXPECT_EQ(copied.Equals(a), 1);
}
