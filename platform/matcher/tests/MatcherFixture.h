// Builds index files through MTCHWrapper for the tests: a library, a master index, a wrapper,
// and helpers that open, fill and search the indexes of a definition.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "matcher/Matcher.h"
#include "vemtest/TempDir.h"

inline const char* const kStamp = "test stamp";

class MatcherFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    library = MTCH_LibInit();
    master = MTCH_dbMasterIndexCreate(library);
    wrapper = MTCHWrapper::create(library, master);
    ASSERT_NE(nullptr, wrapper);
    file = dir / "streets.gci";
    definition = "FILE " + file + "\nINDEX 1 STNAME\nINDEX 2 ZONE\nEND";
  }
  void TearDown() override {
    wrapper->release();
    MTCH_dbMasterIndexClose(master);
    MTCH_LibExit(library);
  }

  _dbIndexHandle* open(const char* name, char kind, int* code = nullptr) {
    return wrapper->dbOpen(name, kind, 'S', code, matcher::kDefaultKeyLength, matcher::kDefaultMaxTerms,
                           matcher::kDefaultMaxWords, definition.c_str(), kStamp, 1);
  }

  // Builds the file: STNAME (of `streetKind`) and ZONE (random) from (key, id) pairs.
  void build(const std::vector<std::pair<std::string, long>>& streets,
             const std::vector<std::pair<std::string, long>>& zones, char streetKind = 'S', int duplicateMode = 2) {
    _dbIndexHandle* street = open("STNAME", streetKind);
    _dbIndexHandle* zone = open("ZONE", 'R');
    ASSERT_NE(nullptr, street);
    ASSERT_NE(nullptr, zone);
    wrapper->dbSetNumRecords(street, static_cast<long>(streets.size()));
    for (const auto& [key, id] : streets) wrapper->dbInsert(street, key.c_str(), id, duplicateMode);
    for (const auto& [key, id] : zones) wrapper->dbInsert(zone, key.c_str(), id, duplicateMode);
    EXPECT_EQ(1, wrapper->dbClose(&street));
    EXPECT_EQ(1, wrapper->dbClose(&zone));
  }

  // The ids a search finds through a handle of STNAME; {-1} when the text does not parse.
  std::vector<long> search(const std::string& text, float threshold = 1000, char streetKind = 'S') {
    _dbIndexHandle* street = open("STNAME", streetKind);
    EXPECT_NE(nullptr, street);
    if (!street) return {-2};
    std::vector<long> ids;
    if (!wrapper->dbParse(street, text.c_str(), threshold)) {
      ids.push_back(-1);
    } else {
      _dbQueryResult* result = wrapper->dbReturnQueryResult(street);
      EXPECT_NE(nullptr, result);
      for (long id = wrapper->dbGetNextQueryResult(result); id != 0; id = wrapper->dbGetNextQueryResult(result))
        ids.push_back(id);
      wrapper->dbDeleteQueryResult(result);
    }
    wrapper->dbClose(&street);
    return ids;
  }

  vemtest::TempDir dir;
  std::string file;
  std::string definition;
  MTCH_Library* library = nullptr;
  MTCH_MasterIndex* master = nullptr;
  MTCHWrapper* wrapper = nullptr;
};
