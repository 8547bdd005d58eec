// The shared reference count: counted from many threads at once, copies start afresh, and the
// holder releases what it holds on every path.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "corekit/IVemObject.h"
#include "corekit/VemRef.h"

namespace {

std::atomic<int> g_deleted{0};

class Counted : public IVemObject {
  VEM_REFCOUNT_IMPL
 public:
  Counted() = default;
  Counted(const Counted&) = default;
  Counted& operator=(const Counted&) = default;
  void* queryInterface(long) override { return nullptr; }
  IVemObject* clone() const override { return new Counted(*this); }
  int payload = 7;

 protected:
  ~Counted() override { ++g_deleted; }
};

}  // namespace

TEST(RefCount, ManyThreadsCountOneSharedObject) {
  g_deleted = 0;
  VemRef<Counted> shared(new Counted);
  constexpr int kThreads = 16;
  constexpr int kRounds = 20000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&shared] {
      for (int i = 0; i < kRounds; ++i) {
        VemRef<Counted> mine = shared;  // addRef
        EXPECT_EQ(mine->payload, 7);
        Counted* raw = mine.shareRef();  // addRef
        raw->release();
      }  // release
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(shared->refCount(), 1);
  EXPECT_EQ(g_deleted, 0);
  shared.reset();
  EXPECT_EQ(g_deleted, 1);
}

TEST(RefCount, TheLastOfManyThreadsDeletesOnce) {
  for (int round = 0; round < 50; ++round) {
    g_deleted = 0;
    constexpr int kThreads = 8;
    Counted* object = new Counted;
    for (int t = 1; t < kThreads; ++t) object->addRef();
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) threads.emplace_back([object] { object->release(); });
    for (std::thread& thread : threads) thread.join();
    ASSERT_EQ(g_deleted, 1);
  }
}

TEST(RefCount, CopiesStartWithOneReferenceAndAssignmentKeepsTheCount) {
  g_deleted = 0;
  VemRef<Counted> original(new Counted);
  VemRef<Counted> second = original;
  VemRef<IVemObject> copy(original->clone());
  EXPECT_EQ(original->refCount(), 2);
  EXPECT_EQ(static_cast<Counted*>(copy.get())->refCount(), 1);
  VemRef<Counted> other(new Counted);
  *second = *other;
  EXPECT_EQ(original->refCount(), 2);
  EXPECT_EQ(other->refCount(), 1);
}

TEST(RefCount, HolderResetAndSharingKeepTheBalance) {
  g_deleted = 0;
  {
    VemRef<Counted> a(new Counted);
    VemRef<Counted> b;
    b.assignShared(a.get());
    EXPECT_EQ(a->refCount(), 2);
    b.assignShared(b.get());  // the same object again keeps it alive
    EXPECT_EQ(a->refCount(), 2);
    VemRef<IVemObject> base = a;  // converts to the base interface
    EXPECT_EQ(a->refCount(), 3);
    EXPECT_TRUE(base == a);
    b.reset();
    base = nullptr;
    EXPECT_EQ(a->refCount(), 1);
    Counted* handed = a.shareRef();
    EXPECT_EQ(a->refCount(), 2);
    handed->release();
  }
  EXPECT_EQ(g_deleted, 1);
  VemRef<Counted> empty;
  EXPECT_EQ(empty.shareRef(), nullptr);
  EXPECT_TRUE(empty == nullptr);
}
