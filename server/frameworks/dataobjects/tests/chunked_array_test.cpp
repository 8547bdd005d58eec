// ChunkedArray: every element is found again at its index, across the doubling chunks and the
// chunks of the largest size, and clear() starts it anew.
#include <gtest/gtest.h>

#include <cstdint>

#include "dataobjects/ChunkedArray.h"

namespace {

using Array = dataobjects::ChunkedArray<uint32_t>;

TEST(ChunkedArrayTest, KeepsEveryElementAtItsIndexAcrossChunkBoundaries) {
  // Past the doubling chunks and three chunks of the largest size, ending inside a chunk.
  const uint32_t count = static_cast<uint32_t>(64 * 255 + 3 * Array::kLargest + 17);
  Array array;
  for (uint32_t i = 0; i < count; ++i) {
    array.push_back(i * 7u + 1u);
    ASSERT_EQ(i * 7u + 1u, array[i]) << "just added at " << i;
  }
  ASSERT_EQ(count, array.size());
  for (uint32_t i = 0; i < count; ++i) ASSERT_EQ(i * 7u + 1u, array[i]) << "at " << i;
  array[Array::kFirst] = 5;  // the first element of the second chunk
  EXPECT_EQ(5u, array[Array::kFirst]);
  EXPECT_EQ((Array::kFirst - 1) * 7u + 1u, array[Array::kFirst - 1]);

  array.clear();
  EXPECT_EQ(0u, array.size());
  array.push_back(42);
  EXPECT_EQ(42u, array[0]);
}

}  // namespace
