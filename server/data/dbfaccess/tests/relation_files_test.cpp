// The table relation and the files beside it: opening never writes to a table, a rewrite after
// open ends the walk, a table locked by a writer is not read, and the attribute index is
// created, kept, rebuilt when outdated, and its failures never fail the open.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "../src/AttributeIndex.h"
#include "RelationFixture.h"
#include "corekit/IVemErrorHandler.h"
#include "dataobjects/CVemVariantCollection.h"
#include "vemtest/TempDir.h"

namespace {

using namespace relationtest;

std::string citiesTable() {
  return dbfBytes({{"NAME", 'C', 8, 0}, {"POP", 'N', 9, 0}},
                  {{"Rome", "  2800000"}, {"Milan", "  1400000"}, {"Turin", "   870000"}});
}

TEST(CShpRelationFiles, OpeningWritesNothing) {
  vemtest::TempDir dir;
  // The header flags a production index that is not there.
  vemtest::writeFile(dir / "cities.dbf",
                     dbfBytes({{"NAME", 'C', 8, 0}, {"STATE", 'N', 2, 0}}, {{"Rome", " 1"}, {"Milan", " 2"}}, 0x01));
  vemtest::writeFile(dir / "states.dbf",
                     dbfBytes({{"ID", 'N', 2, 0}, {"SNAME", 'C', 8, 0}}, {{" 1", "Lazio"}, {" 2", "Lombardy"}}, 0x01));
  const std::string cities = vemtest::readFile(dir / "cities.dbf");
  const std::string states = vemtest::readFile(dir / "states.dbf");
  const auto stamp = std::filesystem::last_write_time(dir / "states.dbf");
  {
    vemtest::WithRecordingSink recording;
    CShpRelation relation;
    OpenArgs args;
    args.joinExpression = "TO [CITIES.STATE], FROM [STATES.ID], TYPE [EXACT]";
    ASSERT_EQ(openTable(relation, dir.path().string(), "cities", args), 0);
    EXPECT_EQ(rowIds(relation), (std::vector<long>{1, 2}));
  }
  EXPECT_EQ(vemtest::readFile(dir / "cities.dbf"), cities);
  EXPECT_EQ(vemtest::readFile(dir / "states.dbf"), states);
  EXPECT_EQ(std::filesystem::last_write_time(dir / "states.dbf"), stamp);
  EXPECT_FALSE(std::filesystem::exists(dir / "cities.cdx"));
  EXPECT_FALSE(std::filesystem::exists(dir / "states.cdx"));
}

TEST(CShpRelationFiles, ARewriteEndsTheWalk) {
  struct Case {
    const char* name;
    int checkChanges;
    bool inPlace;
  };
  const Case cases[] = {{"replaced", 1, false}, {"rewritten in place", 1, true}, {"not checked", 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int checkChanges = c.checkChanges;
    vemtest::TempDir dir;
    vemtest::writeFile(dir / "cities.dbf", citiesTable());
    vemtest::WithRecordingSink recording;
    CShpRelation relation;
    OpenArgs args;
    args.checkChanges = checkChanges;
    ASSERT_EQ(openTable(relation, dir.path().string(), "cities", args), 0);
    ASSERT_EQ(relation.top(), 0);
    // Written again within the clock tick of the first write perhaps: the size or the file
    // replaced still tell.
    if (c.inPlace) {
      vemtest::writeFile(dir / "cities.dbf", citiesTable() + "x");
    } else {
      vemtest::writeFile(dir / "new.dbf", citiesTable());
      std::filesystem::rename(dir / "new.dbf", dir / "cities.dbf");
    }
    if (checkChanges) {
      EXPECT_EQ(relation.next(), DBF_END);
      EXPECT_EQ(relation.getLastError(), DBF_ERR_CHANGED);
      EXPECT_EQ(relation.go(1), DBF_END);
      VemRef<IVemFieldCollection> fields(relation.getFields());
      VemRef<CVemVariantCollection> values(new CVemVariantCollection(fields->getCount()));
      EXPECT_EQ(relation.readFields(*values), 0);
    } else {
      EXPECT_EQ(relation.next(), 0);
      EXPECT_EQ(relation.getLastError(), 0);
    }
    relation.close();
    relation.close();
  }
}

TEST(CShpRelationFiles, ATableLockedByAWriterIsNotRead) {
  vemtest::TempDir dir;
  vemtest::writeFile(dir / "cities.dbf", citiesTable());
  int ready[2], release[2];
  ASSERT_EQ(pipe(ready), 0);
  ASSERT_EQ(pipe(release), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Holds a write lock over the table until the parent lets go.
    const int fd = ::open((dir / "cities.dbf").c_str(), O_RDWR);
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    const char ok = fd >= 0 && fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
    if (write(ready[1], &ok, 1) != 1) _exit(1);
    char done;
    if (read(release[0], &done, 1) < 0) _exit(1);
    _exit(0);
  }
  char ok = 0;
  ASSERT_EQ(read(ready[0], &ok, 1), 1);
  EXPECT_EQ(ok, 'y');
  {
    vemtest::WithRecordingSink recording;
    CShpRelation relation;
    EXPECT_EQ(openTable(relation, dir.path().string(), "cities"), DBF_ERR_CHANGED);
    EXPECT_EQ(relation.top(), DBF_END);
  }
  const char done = 'x';
  EXPECT_EQ(write(release[1], &done, 1), 1);
  int status = 0;
  waitpid(child, &status, 0);
  for (int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
  vemtest::WithRecordingSink recording;
  CShpRelation relation;
  EXPECT_EQ(openTable(relation, dir.path().string(), "cities"), 0);
}

bool soundIndex(const std::string& path) {
  std::string reason;
  const bool sound = dbfaccess::openAttributeIndex(path, reason);
  EXPECT_TRUE(sound) << reason;
  return sound;
}

TEST(CShpRelationFiles, AttributeIndexIsCreatedKeptAndRebuilt) {
  vemtest::TempDir dir;
  vemtest::writeFile(dir / "cities.dbf", citiesTable());
  const std::string index = dir / "cities.aax";
  OpenArgs args;
  args.useAttributeIndex = 1;
  {
    vemtest::WithRecordingSink recording;
    CShpRelation relation;
    ASSERT_EQ(openTable(relation, dir.path().string(), "cities", args), 0);
    EXPECT_TRUE(logged(*recording.sink, "msgCREATEATTRINDEX", VEM_MSG_INFO1));
    ASSERT_TRUE(soundIndex(index));
    unsigned long low = 0, high = 0;
    relation.getIndexLastWriteTime(low, high);
    EXPECT_NE(low | high, 0u);
  }
  // The index lists the records by field value: NAME's first entry is Milan (record 2).
  const std::string bytes = vemtest::readFile(index);
  const size_t nameTag = 8 + 8;
  EXPECT_EQ(bytes.substr(nameTag, 5), std::string("\x04NAME", 5));
  EXPECT_EQ(bytes.substr(nameTag + 5 + 8, 8), "Milan   ");
  EXPECT_EQ(bytes[nameTag + 5 + 8 + 8], 2);

  const auto written = std::filesystem::last_write_time(index);
  {
    vemtest::WithRecordingSink recording;
    CShpRelation relation;
    ASSERT_EQ(openTable(relation, dir.path().string(), "cities", args), 0);
    EXPECT_TRUE(recording.sink->messages.empty());
    EXPECT_EQ(std::filesystem::last_write_time(index), written);
  }
  // An index older than its table is rebuilt.
  std::filesystem::last_write_time(index,
                                   std::filesystem::last_write_time(dir / "cities.dbf") - std::chrono::seconds(10));
  {
    vemtest::WithRecordingSink recording;
    CShpRelation relation;
    ASSERT_EQ(openTable(relation, dir.path().string(), "cities", args), 0);
    EXPECT_TRUE(logged(*recording.sink, "msgRECREATEATTRINDEX", VEM_MSG_INFO1));
    EXPECT_GE(std::filesystem::last_write_time(index), std::filesystem::last_write_time(dir / "cities.dbf"));
    soundIndex(index);
  }
  // An index that is not sound is reported and left alone; the open still succeeds.
  vemtest::writeFile(index, "VEMAAX01 cut");
  {
    vemtest::WithRecordingSink recording;
    CShpRelation relation;
    ASSERT_EQ(openTable(relation, dir.path().string(), "cities", args), 0);
    EXPECT_TRUE(logged(*recording.sink, "msgCANNOTOPENATTRINDEX", VEM_MSG_WARNING));
    EXPECT_EQ(rowIds(relation), (std::vector<long>{1, 2, 3}));
  }
}

// In a folder the process may not write to, the index cannot be made: the open succeeds and
// says so. Root writes anywhere, so the relation is opened by a child process as "nobody".
TEST(CShpRelationFiles, AttributeIndexInAReadOnlyFolder) {
  vemtest::TempDir dir;
  vemtest::writeFile(dir / "cities.dbf", citiesTable());
  ASSERT_EQ(chmod(dir.path().c_str(), 0555), 0);
  vemtest::WithRecordingSink recording;
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (geteuid() == 0 && setuid(65534) != 0) _exit(10);
    CShpRelation relation;
    OpenArgs args;
    args.useAttributeIndex = 1;
    if (openTable(relation, dir.path().string(), "cities", args) != 0) _exit(11);
    if (!logged(*recording.sink, "msgCANNOTCREATEATTRINDEX", VEM_MSG_WARNING)) _exit(12);
    if (rowIds(relation) != std::vector<long>{1, 2, 3}) _exit(13);
    _exit(0);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  chmod(dir.path().c_str(), 0755);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "cities.aax"));
}

TEST(AttributeIndex, RefusesFilesThatDoNotAgreeWithThemselves) {
  const std::string folder = std::string(DBFACCESS_SOURCE_DIR) + "/fuzz/corpus/dbfaccess_attribute_index_fuzz/";
  struct Case {
    const char* file;
    bool sound;
  };
  const Case cases[] = {{"sound.aax", true},         {"empty-table.aax", true},     {"cut-in-entry.aax", false},
                        {"out-of-order.aax", false}, {"record-outside.aax", false}, {"huge-key-length.aax", false},
                        {"not-an-index.aax", false}, {"trailing-bytes.aax", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    std::string reason;
    EXPECT_EQ(dbfaccess::openAttributeIndex(folder + c.file, reason), c.sound) << reason;
    EXPECT_EQ(reason.empty(), c.sound);
  }
}

}  // namespace
