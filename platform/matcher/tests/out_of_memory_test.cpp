// Running out of memory at every allocation of an open and a search in turn: each call fails as
// its result says, and nothing crashes or leaks (the sanitizer build checks the leaks).
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "MatcherFixture.h"

namespace {

// Counts allocations down while armed; the one that reaches zero fails.
std::atomic<long> g_allocationsLeft{-1};

void* allocate(size_t size) {
  if (g_allocationsLeft.load() >= 0 && g_allocationsLeft.fetch_sub(1) == 0) throw std::bad_alloc();
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(size_t size) { return allocate(size); }
void* operator new[](size_t size) { return allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }
// The forms that return null instead of throwing go the same way, so that every block is taken
// and given back through one pair of calls.
void* operator new(size_t size, const std::nothrow_t&) noexcept {
  try {
    return allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

TEST_F(MatcherFixture, EveryAllocationOfAnOpenAndASearchMayFail) {
  build({{"MAIN", 1}, {"MAINE", 2}, {"SMITH", 3}}, {{"92373", 1}});
  bool completed = false;
  for (long failAt = 0; !completed && failAt < 10000; ++failAt) {
    SCOPED_TRACE(failAt);
    // A master index of its own each time, so that the file is read again.
    MTCH_MasterIndex* fresh = MTCH_dbMasterIndexCreate(library);
    MTCHWrapper* reader = MTCHWrapper::create(library, fresh);
    ASSERT_NE(nullptr, reader);
    long found = -1;
    int code = MTCH_OK;
    g_allocationsLeft = failAt;
    _dbIndexHandle* handle = reader->dbOpen("STNAME", 'S', 'S', &code, 63, 10, 10, definition.c_str(), kStamp, 1);
    if (handle && reader->dbParse(handle, "STNAME=\"MAIN\"?", 700)) {
      if (_dbQueryResult* result = reader->dbReturnQueryResult(handle)) {
        found = 0;
        while (reader->dbGetNextQueryResult(result) != 0) ++found;
        reader->dbDeleteQueryResult(result);
      }
    }
    completed = g_allocationsLeft.load() >= 0;
    g_allocationsLeft = -1;
    if (!handle) {
      EXPECT_EQ(MTCH_NO_MEMORY, code);
    }
    if (completed) {
      EXPECT_EQ(2, found);
    }
    reader->dbClose(&handle);
    reader->release();
    MTCH_dbMasterIndexClose(fresh);
  }
  EXPECT_TRUE(completed);
}
