// The descriptor: what it accepts and refuses, the messages it gives, the index file it
// resolves, the matcher definition text and the keys its entries insert.
#include <gtest/gtest.h>

#include <filesystem>

#include "GeoIndexTestSupport.h"
#include "IndexFileFormat.h"
#include "geoindexservice/CVemGCIndexDescriptor.h"
#include "vemtest/RecordingSink.h"
#include "vemtest/TempDir.h"

namespace {

std::string oneIndex(const std::string& indexAttributes, const std::string& fields = "<FIELD name=\"NAME\"/>") {
  return "<FILE indexfile=\"streets.gci\"><INDEX " + indexAttributes + ">" + fields + "</INDEX></FILE>";
}

// The keys of the messages the sink recorded, one after the other.
std::string messageKeys(const vemtest::RecordingSink& sink) {
  std::string keys;
  for (const auto& message : sink.messages) keys += (keys.empty() ? "" : " ") + message.text;
  return keys;
}

}  // namespace

TEST(Descriptor, AcceptsAndRefusesAsTheRulesSay) {
  struct Case {
    const char* name;
    std::string xml;
    bool loads;
    const char* messages;  // the recorded message keys
  } cases[] = {
      {"sequence number 1", oneIndex("name=\"A\" seqnumber=\"1\""), true, ""},
      {"sequence number 256", oneIndex("name=\"A\" seqnumber=\"256\""), true, ""},
      {"sequence number 0", oneIndex("name=\"A\" seqnumber=\"0\""), false, "geoindexservice:msgBADSEQNUM"},
      {"sequence number 257", oneIndex("name=\"A\" seqnumber=\"257\""), false, "geoindexservice:msgBADSEQNUM"},
      {"sequence number x", oneIndex("name=\"A\" seqnumber=\"x\""), false, "geoindexservice:msgBADSEQNUM"},
      {"sequence number missing", oneIndex("name=\"A\""), false, "geoindexservice:msgBADSEQNUM"},
      {"name of 8 characters", oneIndex("name=\"ABCDEFGH\" seqnumber=\"1\""), true, ""},
      {"name of 9 characters", oneIndex("name=\"ABCDEFGHI\" seqnumber=\"1\""), false, ""},
      {"empty name", oneIndex("name=\"\" seqnumber=\"1\""), false, ""},
      {"INDEX without FIELD", oneIndex("name=\"A\" seqnumber=\"1\"", ""), false, "geoindexservice:msgNOFIELD"},
      {"root other than FILE", "<FILES indexfile=\"s.gci\"/>", false, "geoindexservice:msgNOTFILE"},
      {"empty indexfile", "<FILE indexfile=\"\"><INDEX name=\"A\" seqnumber=\"1\"><FIELD name=\"F\"/></INDEX></FILE>",
       false, "geoindexservice:msgNOINDXFL"},
      {"no indexfile", "<FILE><INDEX name=\"A\" seqnumber=\"1\"><FIELD name=\"F\"/></INDEX></FILE>", false,
       "geoindexservice:msgNOINDXFL"},
      {"no INDEX", "<FILE indexfile=\"s.gci\"><FIELD name=\"F\"/></FILE>", false, "geoindexservice:msgNOINDEX"},
      {"not XML", "<FILE indexfile=\"s.gci\"><INDEX", false, "geoindexservice:msgFLCNTPRS"},
      {"empty file", "", false, "geoindexservice:msgFLCNTPRS"},
      {"index file in a parent folder",
       "<FILE indexfile=\"../s.gci\"><INDEX name=\"A\" seqnumber=\"1\"><FIELD name=\"F\"/></INDEX></FILE>", false,
       "geoindexservice:msgINDXFLOUTSIDE"},
      {"index file by absolute path",
       "<FILE indexfile=\"/tmp/s.gci\"><INDEX name=\"A\" seqnumber=\"1\"><FIELD name=\"F\"/></INDEX></FILE>", false,
       "geoindexservice:msgINDXFLOUTSIDE"},
      {"index file is the descriptor",
       "<FILE indexfile=\"streets.xrf\"><INDEX name=\"A\" seqnumber=\"1\"><FIELD name=\"F\"/></INDEX></FILE>", false,
       "geoindexservice:msgINDXFLOUTSIDE"},
      {"index file with a line break",
       "<FILE indexfile=\"s.gci&#10;INDEX 9 X\"><INDEX name=\"A\" seqnumber=\"1\"><FIELD name=\"F\"/></INDEX></FILE>",
       false, "geoindexservice:msgINDXFLOUTSIDE"},
      // Nothing outside the descriptor is read: a missing outside DTD does not stop it, and an
      // outside entity does not bring a file's content into the index file's name.
      {"outside DTD not fetched",
       "<!DOCTYPE FILE SYSTEM \"/no/such/file.dtd\"><FILE indexfile=\"s.gci\"><INDEX name=\"A\" seqnumber=\"1\">"
       "<FIELD name=\"F\"/></INDEX></FILE>",
       true, ""},
      {"outside entity not fetched",
       "<!DOCTYPE FILE [<!ENTITY x SYSTEM \"/etc/hostname\">]><FILE indexfile=\"&x;\"><INDEX name=\"A\" "
       "seqnumber=\"1\"><FIELD name=\"F\"/></INDEX></FILE>",
       false, "geoindexservice:msgFLCNTPRS"},
      // Entities that would expand to 10^5 characters stop at the parser's expansion limit.
      {"entity expansion",
       "<!DOCTYPE FILE [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
       "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
       "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">]><FILE indexfile=\"&e;\"/>",
       false, "geoindexservice:msgFLCNTPRS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vemtest::TempDir dir;
    vemtest::writeFile(dir / "streets.xrf", c.xml);
    vemtest::WithRecordingSink recording;
    CVemGCIndexDescriptor descriptor;
    EXPECT_EQ(c.loads, descriptor.load((dir / "streets").c_str()));
    EXPECT_EQ(c.messages, messageKeys(*recording.sink));
    if (!c.loads) {
      EXPECT_EQ(0, descriptor.getEntryCount());
    }
  }
}

TEST(Descriptor, AMissingFileCannotBeParsed) {
  vemtest::TempDir dir;
  vemtest::WithRecordingSink recording;
  CVemGCIndexDescriptor descriptor;
  EXPECT_FALSE(descriptor.load((dir / "absent").c_str()));
  ASSERT_EQ(1u, recording.sink->messages.size());
  EXPECT_EQ(VEM_MSG_ERROR, recording.sink->messages[0].level);
}

TEST(Descriptor, ReadsKindsDuplicatesAndFields) {
  struct Case {
    const char* name;
    const char* attributes;
    const char* hashKind;
    const char* duplicate;
    int duplicateMode;
  } cases[] = {
      {"soundex", "hash=\"soundex\"", "soundex", "true", 2},
      {"Soundex is random", "hash=\"Soundex\"", "random", "true", 2},
      {"no hash", "", "random", "true", 2},
      {"duplicate false", "duplicate=\"false\"", "random", "false", 1},
      {"duplicate FALSE", "duplicate=\"FALSE\"", "random", "true", 2},
      {"duplicate no", "duplicate=\"no\"", "random", "true", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vemtest::TempDir dir;
    vemtest::writeFile(dir / "streets.xrf", oneIndex(std::string("name=\"A\" seqnumber=\"3\" ") + c.attributes,
                                                     "<FIELD name=\"LEFT\"/><X><FIELD name=\"RIGHT\"/></X>"));
    CVemGCIndexDescriptor descriptor;
    ASSERT_TRUE(descriptor.load((dir / "streets").c_str()));
    const CVemGCIndexEntry* entry = descriptor.getEntry(0);
    ASSERT_NE(nullptr, entry);
    EXPECT_STREQ(c.hashKind, entry->getHashKind());
    EXPECT_STREQ(c.duplicate, entry->getDuplicate());
    EXPECT_EQ(c.duplicateMode, entry->getDuplicateMode());
    ASSERT_EQ(2, entry->getFieldNames().getCount());
    EXPECT_STREQ("RIGHT", entry->getFieldNames().get(1));
  }
}

TEST(Descriptor, ResolvesTheIndexFileBesideItAndWritesTheDefinitionText) {
  vemtest::TempDir dir;
  vemtest::writeFile(dir / "streets.xrf", streetDescriptor());
  CVemGCIndexDescriptor descriptor;
  ASSERT_TRUE(descriptor.load((dir / "streets").c_str()));
  const std::string folder = std::filesystem::canonical(dir.path()).string();
  EXPECT_EQ(folder + "/streets.gci", std::string(descriptor.getIndexFile()));
  EXPECT_EQ(dir / "streets.xrf", std::string(descriptor.getDescriptorPath()));
  EXPECT_EQ("FILE " + folder + "/streets.gci\nINDEX 1 STNAME\nINDEX 2 ZONE\nEND",
            std::string(descriptor.definitionText(descriptor.getIndexFile())));
  CVemUString fields;
  descriptor.appendFieldNames(fields);
  EXPECT_EQ(CVemUString("NAME ZIPL ZIPR "), fields);
  EXPECT_EQ(nullptr, descriptor.getEntry(-1));
  EXPECT_EQ(nullptr, descriptor.getEntry(2));

  vemtest::writeFile(dir / "one.xrf", oneIndex("name=\"STNAME\" seqnumber=\"1\""));
  CVemGCIndexDescriptor one;
  ASSERT_TRUE(one.load((dir / "one").c_str()));
  EXPECT_EQ("FILE streets.gci\nINDEX 1 STNAME\nEND", std::string(one.definitionText("streets.gci")));
}

TEST(Descriptor, ATwoFieldIndexInsertsADifferingSecondValueUnderTheSameId) {
  vemtest::TempDir dir;
  vemtest::writeFile(dir / "streets.xrf", streetDescriptor());
  VemRef<StreetFeatureClass> streets(
      new StreetFeatureClass("streets", {{"MAIN", "92373", "92373"}, {"OAK", "10001", " 10002 "}}));
  {
    CVemGCIndexDescriptor descriptor;
    ASSERT_TRUE(descriptor.load((dir / "streets").c_str()));
    ASSERT_TRUE(descriptor.openIndexes(2));
    for (int id = 1; id <= 2; ++id) {
      CVemUString all("#ALL#");
      VemRef<IVemRow> row(streets->getRecord(id, all));
      descriptor.insertRow(row.get(), id);
    }
    ASSERT_TRUE(descriptor.closeIndexes());
  }
  const std::string bytes = vemtest::readFile(dir / "streets.gci");
  matcher::IndexFileContent content;
  std::string why;
  ASSERT_TRUE(matcher::readIndexFile(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), content, why))
      << why;
  const matcher::NamedIndex* zone = content.find("ZONE");
  ASSERT_NE(nullptr, zone);
  ASSERT_EQ(3u, zone->keys.size());
  EXPECT_EQ("10001", zone->keys[0].key);
  EXPECT_EQ(2, zone->keys[0].id);
  EXPECT_EQ("10002", zone->keys[1].key);  // trimmed
  EXPECT_EQ(2, zone->keys[1].id);
  EXPECT_EQ("92373", zone->keys[2].key);
  EXPECT_EQ(1, zone->keys[2].id);
  EXPECT_EQ('S', content.find("STNAME")->kind);
  EXPECT_EQ('R', zone->kind);
}
