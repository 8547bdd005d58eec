// The lists geomkit keeps per thread for its calls: a loan hands out the thread's set emptied
// with its room, a nested loan gets a set of its own, each thread has its own, and lists grown
// past the kept size are freed once the loan ends.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "VemThreadScratch.h"

namespace {

struct Lists {
  std::vector<double> numbers;
  void empty() { geomkit::emptyForReuse(numbers); }
};

}  // namespace

TEST(ThreadScratch, TheThreadsListsComeBackEmptiedWithTheirRoom) {
  const double* kept = nullptr;
  {
    geomkit::ThreadScratch<Lists> loan;
    loan->numbers.assign(1000, 7.0);
    kept = loan->numbers.data();
  }
  geomkit::ThreadScratch<Lists> again;
  EXPECT_TRUE(again->numbers.empty());
  EXPECT_EQ(again->numbers.data(), kept);
}

TEST(ThreadScratch, ANestedLoanGetsListsOfItsOwn) {
  geomkit::ThreadScratch<Lists> outer;
  outer->numbers.assign(3, 1.0);
  {
    geomkit::ThreadScratch<Lists> inner;
    EXPECT_NE(&*inner, &*outer);
    EXPECT_TRUE(inner->numbers.empty());
    inner->numbers.assign(5, 2.0);
  }
  EXPECT_EQ(outer->numbers, std::vector<double>(3, 1.0));  // the inner loan left them alone
}

TEST(ThreadScratch, EachThreadHasItsOwnLists) {
  geomkit::ThreadScratch<Lists> here;
  const Lists* mine = &*here;
  const Lists* theirs = nullptr;
  std::thread([&] {
    geomkit::ThreadScratch<Lists> there;
    theirs = &*there;
  }).join();
  EXPECT_NE(mine, theirs);
}

TEST(ThreadScratch, ListsGrownPastTheKeptSizeAreFreed) {
  {
    geomkit::ThreadScratch<Lists> loan;
    loan->numbers.resize(geomkit::kKeptScratchBytes / sizeof(double) + 1);
  }
  geomkit::ThreadScratch<Lists> again;
  EXPECT_EQ(again->numbers.capacity(), 0u);
}
