// Running out of memory at every allocation of an open and a search in turn: each call fails as
// its result says, and nothing crashes or leaks (the sanitizer build checks the leaks).
#include <gtest/gtest.h>

#include "MatcherFixture.h"
#include "vemtest/FailingAllocator.h"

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
    vemtest::failAllocationAfter(failAt);
    _dbIndexHandle* handle = reader->dbOpen("STNAME", 'S', 'S', &code, 63, 10, 10, definition.c_str(), kStamp, 1);
    if (handle && reader->dbParse(handle, "STNAME=\"MAIN\"?", 700)) {
      if (_dbQueryResult* result = reader->dbReturnQueryResult(handle)) {
        found = 0;
        while (reader->dbGetNextQueryResult(result) != 0) ++found;
        reader->dbDeleteQueryResult(result);
      }
    }
    completed = !vemtest::stopFailingAllocations();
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
