// Reading the DATAWORKSPACE definition files of etc: the defaults, the order, and the files
// that are left out with their messages.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "requestbroker/BrokerText.h"
#include "requestbroker/DataWorkspaceFiles.h"
#include "vemtest/RecordingSink.h"
#include "vemtest/TempDir.h"

using requestbroker::DataWorkspaceFile;
using requestbroker::utf8Text;

namespace {

std::string describe(const DataWorkspaceFile& file) {
  return utf8Text(file.tag) + "|" + utf8Text(file.exe) + "|" + file.timeout + "|" + file.countMode + "|" +
         file.connectionCheckInterval + "|" + file.preloadCache;
}

TEST(DataWorkspaceFiles, DefinitionsCarryTheirSettingsWithTheDefaults) {
  vemtest::WithRecordingSink messages;
  vemtest::TempDir etc;
  struct Case {
    const char* file;
    const char* text;
    const char* read;  // null: left out
  };
  const Case cases[] = {
      {"a_full.cfg",
       R"(<DATAWORKSPACE tag="SDE" exe="sdesource.dll" timeout="40" countmode="server" connectioncheckinterval="9"
          preloadcache="true"/>)",
       "SDE|sdesource.dll|40|server|9|true"},
      {"b_defaults.cfg", R"(<DATAWORKSPACE tag="SHP" exe="shapesource.dll"/>)", "SHP|shapesource.dll|15|client||"},
      {"c_zero.cfg", R"(<DATAWORKSPACE tag="T0" exe="x.dll" timeout="0"/>)", "T0|x.dll|15|client||"},
      {"d_negative.cfg", R"(<DATAWORKSPACE tag="T1" exe="x.dll" timeout="-3"/>)", "T1|x.dll|15|client||"},
      {"e_text.cfg", R"(<DATAWORKSPACE tag="T2" exe="x.dll" timeout="x"/>)", "T2|x.dll|15|client||"},
      {"f_mixed.cfg", R"(<DATAWORKSPACE tag="T3" exe="x.dll" timeout="20s"/>)", "T3|x.dll|15|client||"},
      {"g_subfolder.cfg", R"(<DATAWORKSPACE tag="SUB" exe="sources/x.dll" timeout="007"/>)",
       "SUB|sources/x.dll|007|client||"},
      {"h_no_tag.cfg", R"(<DATAWORKSPACE exe="x.dll"/>)", nullptr},
      {"i_empty_exe.cfg", R"(<DATAWORKSPACE tag="E" exe=""/>)", nullptr},
      {"j_absolute.cfg", R"(<DATAWORKSPACE tag="ABS" exe="/usr/lib/x.so"/>)", nullptr},
      {"k_parent.cfg", R"(<DATAWORKSPACE tag="UP" exe="..\bin\x.dll"/>)", nullptr},
      {"l_drive.cfg", R"(<DATAWORKSPACE tag="DRIVE" exe="C:x.dll"/>)", nullptr},
      {"m_component.cfg", R"(<SERVERCOMPONENT type="T" exe="t.dll"/>)", nullptr},
      {"n_broken.cfg", R"(<DATAWORKSPACE tag=)", nullptr},
      {"o_other.txt", R"(<DATAWORKSPACE tag="TXT" exe="x.dll"/>)", nullptr},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    vemtest::writeFile(etc / c.file, c.text);
    if (c.read) expected.push_back(c.read);
  }
  const std::vector<DataWorkspaceFile> files =
      requestbroker::readDataWorkspaceFiles(requestbroker::unicodeText(etc.path().string()));
  std::vector<std::string> read;
  for (const DataWorkspaceFile& file : files) read.push_back(describe(file));
  EXPECT_EQ(read, expected);
  ASSERT_FALSE(files.empty());
  EXPECT_EQ(utf8Text(files[0].path), etc / "a_full.cfg");

  // One message per unusable file, in file order (their texts: the process tests read the log);
  // other roots and other names are passed over silently.
  std::vector<std::string> keys;
  for (const auto& message : messages.sink->messages) keys.push_back(message.text);
  EXPECT_EQ(keys, (std::vector<std::string>{"requestbroker:msgINCRCTFILE", "requestbroker:msgINCRCTFILE",
                                            "requestbroker:msgINCRCTFILE", "requestbroker:msgINCRCTFILE",
                                            "requestbroker:msgINCRCTFILE", "requestbroker:msgCNTPRSFILE"}));
  for (const auto& message : messages.sink->messages) EXPECT_EQ(message.level, VEM_MSG_ERROR) << message.text;
}

}  // namespace
