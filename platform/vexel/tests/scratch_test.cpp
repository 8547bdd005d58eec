// The working lists a thread keeps from one call to the next: a loan hands out the thread's
// set emptied, a nested loan gets a set of its own, and lists grown past the kept size are
// freed once the loan ends.
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "VexelScratch.h"

namespace {

struct Lists {
  std::vector<int64_t> numbers;
  vexel::UnsetRoom<int64_t> room;
  void empty() {
    vexel::emptyForReuse(numbers);
    room.empty();
  }
};

constexpr size_t kPastKept = vexel::kKeptScratchBytes / sizeof(int64_t) + 1;

}  // namespace

TEST(ScratchLoan, TheThreadsListsComeBackEmptiedWithTheirRoom) {
  const int64_t* kept = nullptr;
  {
    vexel::ScratchLoan<Lists> loan;
    loan->numbers.assign(1000, 7);
    kept = loan->numbers.data();
  }
  vexel::ScratchLoan<Lists> again;
  EXPECT_TRUE(again->numbers.empty());
  EXPECT_GE(again->numbers.capacity(), 1000u);
  EXPECT_EQ(again->numbers.data(), kept);
}

TEST(ScratchLoan, ANestedLoanGetsListsOfItsOwn) {
  vexel::ScratchLoan<Lists> outer;
  outer->numbers.assign(3, 1);
  {
    vexel::ScratchLoan<Lists> inner;
    EXPECT_NE(&*inner, &*outer);
    EXPECT_TRUE(inner->numbers.empty());
    inner->numbers.assign(5, 2);
  }
  EXPECT_EQ(outer->numbers, std::vector<int64_t>(3, 1));  // the inner loan left them alone
}

TEST(ScratchLoan, EachThreadHasItsOwnLists) {
  vexel::ScratchLoan<Lists> here;
  const Lists* mine = &*here;
  const Lists* theirs = nullptr;
  std::thread([&] {
    vexel::ScratchLoan<Lists> there;
    theirs = &*there;
  }).join();
  EXPECT_NE(mine, theirs);
}

TEST(ScratchLoan, ListsGrownPastTheKeptSizeAreFreed) {
  {
    vexel::ScratchLoan<Lists> loan;
    loan->numbers.resize(kPastKept);
    loan->room.room(kPastKept);
  }
  {
    vexel::ScratchLoan<Lists> again;
    EXPECT_EQ(again->numbers.capacity(), 0u);
    // Room asked for again is made anew, and a smaller request is served from it.
    int64_t* room = again->room.room(16);
    room[15] = 1;
    EXPECT_EQ(again->room.room(8), room);
  }
}
