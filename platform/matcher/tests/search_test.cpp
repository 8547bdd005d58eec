// Building an index file and searching it: exact and sound-alike keys, the spelling tolerance,
// expressions over two indexes, duplicate modes and the order of the candidates.
#include <gtest/gtest.h>

#include "MatcherFixture.h"

using Ids = std::vector<long>;

class Search : public MatcherFixture {
 protected:
  void SetUp() override {
    MatcherFixture::SetUp();
    build({{"MAIN", 4}, {"MAIN", 2}, {"MAINE", 7}, {"MANE", 9}, {"SMITH", 3}, {"SMYTH", 5}, {"main", 8}},
          {{"92373", 4}, {"92373", 3}, {"10001", 2}, {"10001", 5}});
  }
};

TEST_F(Search, FindsKeysByExpression) {
  struct Case {
    const char* name;
    const char* text;
    float threshold;
    Ids ids;
  } cases[] = {
      {"exact key, insertion order", "STNAME=\"MAIN\"", 1000, {4, 2}},
      {"case counts", "STNAME=\"Main\"", 1000, {}},
      {"blanks at the ends do not count", " STNAME = \"  MAIN  \" ", 1000, {4, 2}},
      {"sound-alike term", "STNAME=\"SMITH\"?", 1000, {3, 5}},
      {"without ? no sound-alike", "STNAME=\"SMITH\"", 1000, {3}},
      {"plain text on a sound-alike index", "SMYTH", 1000, {5, 3}},
      {"two terms meet", "STNAME=\"SMITH\"? & ZONE=\"10001\"", 1000, {5}},
      {"index names ignore case", "stname = \"MAIN\" & zone=\"92373\"", 1000, {4}},
      // Without "?" only the spelling counts: MAIN and MANE are one edit from MAINE (score 800).
      {"one edit allowed at 750 for five letters", "STNAME=\"MAINE\"", 750, {7, 4, 2, 9}},
      {"one edit is too many at 850", "STNAME=\"MAINE\"", 850, {7}},
      // MAINE is one edit from MAIN (800), MANE two (500); "main" begins with another byte.
      {"best score first", "STNAME=\"MAIN\"", 500, {4, 2, 7, 9}},
      {"a score below the threshold is left out", "STNAME=\"MAIN\"", 700, {4, 2, 7}},
      // Every key but SMITH and SMYTH codes as M500; MAINE and MANE are one edit away (800), MAIN
      // two (600), "main" five (0).
      {"plain text is sound-alike on a sound-alike index", "MAYNE", 1000, {7, 9, 4, 2, 8}},
      {"threshold below 0 counts as 0", "SMITH", -5, {3, 5}},
      {"no key", "BROADWAY", 1000, {}},
      {"unknown index", "STREET=\"MAIN\"", 1000, {-1}},
      {"open quote", "STNAME=\"MAIN", 1000, {-1}},
      {"empty value", "STNAME=\"  \"", 1000, {-1}},
      {"missing term after &", "STNAME=\"MAIN\" &", 1000, {-1}},
      {"blank text", "   ", 1000, {-1}},
      {"control character", "MA\tIN", 1000, {-1}},
      {"quote in plain text", "MA\"IN", 1000, {-1}},
      {"more terms than allowed",
       "ZONE=\"1\"&ZONE=\"1\"&ZONE=\"1\"&ZONE=\"1\"&ZONE=\"1\"&ZONE=\"1\"&ZONE=\"1\"&ZONE=\"1\"&ZONE=\"1\"&ZONE=\"1\"&"
       "ZONE=\"1\"",
       1000,
       {-1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.ids, search(c.text, c.threshold));
  }
}

TEST_F(Search, ResultsNeedAParsedQuery) {
  _dbIndexHandle* street = open("STNAME", 'S');
  ASSERT_NE(nullptr, street);
  EXPECT_EQ(nullptr, wrapper->dbReturnQueryResult(street));
  ASSERT_EQ(1, wrapper->dbParse(street, "MAIN", 1000));
  ASSERT_EQ(0, wrapper->dbParse(street, "STNAME=", 1000));
  EXPECT_EQ(nullptr, wrapper->dbReturnQueryResult(street));
  EXPECT_EQ(0, wrapper->dbGetNextQueryResult(nullptr));
  EXPECT_EQ(1, wrapper->dbClose(&street));
  EXPECT_EQ(nullptr, street);
}

TEST_F(MatcherFixture, DuplicateModeOneKeepsTheFirstKey) {
  _dbIndexHandle* street = open("STNAME", 'R');
  _dbIndexHandle* zone = open("ZONE", 'R');
  ASSERT_NE(nullptr, street);
  EXPECT_EQ(1, wrapper->dbInsert(street, "MAIN", 1, 1));
  EXPECT_EQ(0, wrapper->dbInsert(street, "MAIN", 2, 1));
  EXPECT_EQ(1, wrapper->dbInsert(street, "MAIN", 3, 2));
  EXPECT_EQ(0, wrapper->dbInsert(street, "OAK", 0, 2));  // id 0 ends a result list: refused
  EXPECT_EQ(0, wrapper->dbInsert(street, "", 4, 2));
  EXPECT_EQ(0, wrapper->dbInsert(street, "OAK", 4, 3));
  EXPECT_EQ(1, wrapper->dbClose(&street));
  EXPECT_EQ(1, wrapper->dbClose(&zone));
  EXPECT_EQ((Ids{1, 3}), search("MAIN", 1000, 'R'));
}

TEST_F(MatcherFixture, LongKeysAreCutWithoutSplittingACharacter) {
  _dbIndexHandle* street = open("STNAME", 'R');
  _dbIndexHandle* zone = open("ZONE", 'R');
  // 62 letters, then a two-byte character that would straddle the 63-byte limit.
  const std::string key = std::string(62, 'A') + "\xC3\x9C" + "X";
  EXPECT_EQ(1, wrapper->dbInsert(street, key.c_str(), 6, 2));
  wrapper->dbClose(&street);
  wrapper->dbClose(&zone);
  EXPECT_EQ((Ids{6}), search(std::string(62, 'A') + "\xC3\x9C" + "YYY", 1000, 'R'));
}

TEST_F(MatcherFixture, OpenChecksArgumentsDefinitionStampAndKind) {
  build({{"MAIN", 1}}, {{"1", 1}}, 'S');
  int code = -1;
  EXPECT_EQ(nullptr, open("OTHER", 'R', &code));
  EXPECT_EQ(MTCH_NOT_DEFINED, code);
  EXPECT_EQ(nullptr, open("STNAME", 'R', &code));
  EXPECT_EQ(MTCH_KIND_MISMATCH, code);
  EXPECT_EQ(nullptr, open("STNAME", 'X', &code));
  EXPECT_EQ(MTCH_BAD_ARGUMENT, code);
  EXPECT_EQ(nullptr, wrapper->dbOpen("STNAME", 'S', 'S', &code, 63, 10, 10, definition.c_str(), "another product", 1));
  EXPECT_EQ(MTCH_INVALID_FILE, code);
  EXPECT_EQ(nullptr, wrapper->dbOpen("STNAME", 'S', 'S', &code, 63, 10, 10, "FILE x\nEND", kStamp, 1));
  EXPECT_EQ(MTCH_BAD_DEFINITION, code);
  const std::string otherIndexes = "FILE " + file + "\nINDEX 1 STNAME\nINDEX 2 HOUSE\nEND";
  EXPECT_EQ(nullptr, wrapper->dbOpen("HOUSE", 'R', 'S', &code, 63, 10, 10, otherIndexes.c_str(), kStamp, 1));
  EXPECT_EQ(MTCH_NO_SUCH_INDEX, code);
  EXPECT_EQ(1, wrapper->dbIsValidFile(file.c_str(), kStamp));
  EXPECT_EQ(0, wrapper->dbIsValidFile(file.c_str(), "another product"));
  EXPECT_EQ(0, wrapper->dbIsValidFile((dir / "missing.gci").c_str(), kStamp));
}

TEST_F(MatcherFixture, ARebuiltFileIsReadAgain) {
  build({{"MAIN", 1}}, {{"1", 1}});
  EXPECT_EQ((Ids{1}), search("MAIN"));
  // Another master index (another process's builder) writes the file anew.
  MTCH_MasterIndex* other = MTCH_dbMasterIndexCreate(library);
  MTCHWrapper* builder = MTCHWrapper::create(library, other);
  std::remove(file.c_str());
  int code = -1;
  _dbIndexHandle* street = builder->dbOpen("STNAME", 'S', 'S', &code, 63, 10, 10, definition.c_str(), kStamp, 1);
  _dbIndexHandle* zone = builder->dbOpen("ZONE", 'R', 'S', &code, 63, 10, 10, definition.c_str(), kStamp, 1);
  builder->dbInsert(street, "MAIN", 2, 2);
  EXPECT_EQ(1, builder->dbClose(&street));
  EXPECT_EQ(1, builder->dbClose(&zone));
  builder->release();
  MTCH_dbMasterIndexClose(other);
  EXPECT_EQ((Ids{2}), search("MAIN"));
}

TEST_F(MatcherFixture, ASearchOnAMissingFileFindsNothingAndWritesNothing) {
  EXPECT_EQ((Ids{}), search("MAIN"));
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(MatcherFixture, AFileThatCannotBeWrittenFailsTheClose) {
  definition = "FILE " + (dir / "no such folder/streets.gci") + "\nINDEX 1 STNAME\nEND";
  _dbIndexHandle* street = open("STNAME", 'R');
  ASSERT_NE(nullptr, street);
  EXPECT_EQ(1, wrapper->dbInsert(street, "MAIN", 1, 2));
  EXPECT_EQ(0, wrapper->dbClose(&street));
}
