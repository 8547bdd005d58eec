// Memory pools and byte utilities.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "drawcore/GArena.h"
#include "drawcore/GChunkedList.h"
#include "drawcore/GException.h"
#include "drawcore/GMemory.h"

TEST(ArenaTest, BumpsWithinAChunkAndGrowsForLargeRequests) {
  GArena arena(4096);
  EXPECT_EQ(arena.headRemaining(), 0);
  uint8_t* a = static_cast<uint8_t*>(arena.alloc(10));
  uint8_t* b = static_cast<uint8_t*>(arena.alloc(10));
  EXPECT_EQ(b - a, 10);  // lengths are not rounded up
  EXPECT_EQ(arena.headRemaining(), 4076);

  const char text[] = "copied";
  char* c = static_cast<char*>(arena.alloc(sizeof text, text));
  EXPECT_STREQ(c, "copied");

  // Larger than the chunk size: a chunk of exactly that size, and the size stays raised.
  arena.alloc(5000);
  EXPECT_EQ(arena.chunkSize(), 5000);
  EXPECT_EQ(arena.headRemaining(), 0);
  arena.alloc(1);
  EXPECT_EQ(arena.headRemaining(), 4999);
  // The earlier pointers stay valid until reset.
  EXPECT_STREQ(c, "copied");
  EXPECT_NE(arena.allocNoThrow(8), nullptr);
  EXPECT_THROW(arena.alloc(-1), GBadParamException);
  arena.reset();
  EXPECT_EQ(arena.headRemaining(), 0);
}

TEST(ChunkedListTest, IteratesInAppendOrderAcrossBlocks) {
  struct Case {
    const char* name;
    int count;
  };
  const Case cases[] = {{"empty", 0}, {"part of one block", 2}, {"exactly full blocks", 6}, {"three blocks", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GChunkedList list(sizeof(int32_t), 3);
    for (int i = 0; i < c.count; ++i) *static_cast<int32_t*>(list.append()) = 100 + i;
    EXPECT_EQ(list.count(), c.count);

    std::vector<int32_t> seen;
    GChunkedListIterator it(list);
    while (void* e = it.next()) seen.push_back(*static_cast<int32_t*>(e));
    std::vector<int32_t> expected;
    for (int i = 0; i < c.count; ++i) expected.push_back(100 + i);
    EXPECT_EQ(seen, expected);

    EXPECT_EQ(list.copyTo(nullptr), 4 * c.count);
    std::vector<int32_t> copied(c.count + 1, -1);
    EXPECT_EQ(list.copyTo(copied.data()), 4 * c.count);
    expected.push_back(-1);  // nothing written past the elements
    EXPECT_EQ(copied, expected);
  }
}

TEST(ChunkedListTest, ElementsStayPutAndBlocksFree) {
  GChunkedList list(16, 2);
  void* first = list.append();
  std::memset(first, 0xAB, 16);
  for (int i = 0; i < 50; ++i) list.append();
  EXPECT_EQ(static_cast<uint8_t*>(first)[15], 0xAB);
  list.freeBlocks();
  EXPECT_EQ(list.count(), 0);
  EXPECT_EQ(list.copyTo(nullptr), 0);
  GChunkedListIterator it(list);
  EXPECT_EQ(it.next(), nullptr);
}

TEST(MemoryTest, RoundedAllocationAndByteUtilities) {
  void* block = drawcore::allocRounded(5);
  ASSERT_NE(block, nullptr);
  std::memset(block, 1, 8);  // rounded up to 8
  drawcore::freeBlock(block);
  EXPECT_EQ(drawcore::allocRoundedNoThrow(SIZE_MAX), nullptr);
  EXPECT_THROW(drawcore::allocRounded(SIZE_MAX - 1), std::bad_alloc);
  drawcore::freeBlock(nullptr);

  // Lengths and offsets around the 4-byte and 9-byte boundaries.
  for (size_t offset = 0; offset < 4; ++offset) {
    for (size_t length : {0u, 1u, 8u, 9u, 10u, 31u}) {
      SCOPED_TRACE(testing::Message() << offset << "+" << length);
      std::vector<uint8_t> bytes(48, 0xFF);
      drawcore::zeroBytes(bytes.data() + offset, length);
      for (size_t i = 0; i < bytes.size(); ++i) {
        EXPECT_EQ(bytes[i], i >= offset && i < offset + length ? 0 : 0xFF) << i;
      }
    }
  }
  const char a[] = "abcdef", b[] = "abcxef";
  EXPECT_TRUE(drawcore::bytesEqual(a, b, 3));
  EXPECT_FALSE(drawcore::bytesEqual(a, b, 4));
  EXPECT_TRUE(drawcore::bytesEqual(nullptr, nullptr, 0));
}
