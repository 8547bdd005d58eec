// The fault-injecting allocator: the chosen allocation fails once, in the throwing and the
// nothrow forms, and the test learns whether the code under test got that far. A helper that
// never failed would let every out-of-memory test pass without taking a single failure branch.
#include <gtest/gtest.h>

#include <new>

#include "vemtest/FailingAllocator.h"

namespace {

// Explicit calls, not new-expressions, so that the compiler cannot leave any of them out.
bool allocationThrows() {
  try {
    ::operator delete(::operator new(16));
    return false;
  } catch (const std::bad_alloc&) {
    return true;
  }
}

bool nothrowAllocationFails() {
  void* p = ::operator new(16, std::nothrow);
  ::operator delete(p, std::nothrow);
  return p == nullptr;
}

TEST(FailingAllocator, FailsTheChosenAllocationOnce) {
  struct Case {
    const char* name;
    long before;      // allocations that succeed first
    bool (*fails)();  // the form of the allocation that is made to fail
  };
  const Case cases[] = {
      {"the first allocation", 0, allocationThrows},
      {"the fourth allocation", 3, allocationThrows},
      {"a nothrow allocation gives null", 2, nothrowAllocationFails},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool early = false, failed = false, after = false;
    vemtest::failAllocationAfter(c.before);
    for (long i = 0; i < c.before; ++i) early = early || c.fails();
    failed = c.fails();
    after = c.fails();
    const bool reached = vemtest::stopFailingAllocations();
    EXPECT_FALSE(early);
    EXPECT_TRUE(failed);
    EXPECT_FALSE(after) << "only one allocation fails";
    EXPECT_TRUE(reached);
  }
}

TEST(FailingAllocator, SaysWhenTheChosenAllocationWasNotReached) {
  vemtest::failAllocationAfter(1000);
  const bool failed = allocationThrows();
  const bool reached = vemtest::stopFailingAllocations();
  EXPECT_FALSE(failed);
  EXPECT_FALSE(reached);
  EXPECT_FALSE(allocationThrows()) << "stopped: nothing fails";
}

TEST(FailingAllocator, ANegativeCountFailsNothing) {
  vemtest::failAllocationAfter(-5);
  const bool failed = allocationThrows() || nothrowAllocationFails();
  vemtest::stopFailingAllocations();
  EXPECT_FALSE(failed);
}

}  // namespace
