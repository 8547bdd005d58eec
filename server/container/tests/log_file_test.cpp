// The container's log files: names, header block, trailer, rotation and level changes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "corekit/IVemErrorHandler.h"
#include "requestbroker/ContainerLogFile.h"
#include "vemtest/RecordingSink.h"
#include "vemtest/TempDir.h"
#include "vemtest/Utf8.h"

using requestbroker::ContainerLogFile;
using requestbroker::LogSettings;

namespace {

std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

DateTime now() {
  DateTime when;
  vemora_getDateAndTime(&when);
  return when;
}

std::string pid() { return std::to_string(getpid()); }

class LogFileTest : public ::testing::Test {
 protected:
  CVemUString base() const { return CVemUString((dir / "host_Container").c_str()); }
  vemtest::TempDir dir;
  // The frameworks' date and time formats stamp the lines.
  vemtest::WithRecordingSink frameworks;
};

}  // namespace

TEST_F(LogFileTest, DefaultFileCarriesTheProcessIdAndTheHeaderBlock) {
  LogSettings settings;
  ContainerLogFile file(base(), settings);
  ASSERT_TRUE(file.open());
  EXPECT_EQ(vemtest::utf8(file.path()), dir / ("host_Container_" + pid() + ".log"));
  file.writeMessage(VEM_MSG_ERROR, CVemUString("broken"), now());
  const std::vector<std::string> lines = linesOf(vemtest::readFile(dir / ("host_Container_" + pid() + ".log")));
  ASSERT_EQ(lines.size(), 4u);
  // "[%d %t][%p %h %l] %m": the process id, the thread id and the level name in brackets.
  const std::regex form("\\[[^\\]]+ [^\\]]+\\]\\[" + pid() + " [0-9]+ (INIT|ERROR)\\] .*");
  for (const std::string& line : lines) EXPECT_TRUE(std::regex_match(line, form)) << line;
  EXPECT_NE(lines[0].find("] QUARNEL Vemora Version "), std::string::npos);
  EXPECT_NE(lines[1].find("] Platform: "), std::string::npos);
  EXPECT_NE(lines[2].find("] Log mode: error, warning"), std::string::npos);
  EXPECT_NE(lines[3].find(" ERROR] broken"), std::string::npos);
}

TEST_F(LogFileTest, LevelsOutsideTheMaskAreRefused) {
  LogSettings settings;
  settings.levelMask = 23;
  ContainerLogFile file(base(), settings);
  EXPECT_TRUE(file.accepts(VEM_MSG_INFO1));
  EXPECT_FALSE(file.accepts(VEM_MSG_INFO2));
  ASSERT_TRUE(file.open());
  file.setLevel(requestbroker::kAllLevels);
  EXPECT_TRUE(file.accepts(VEM_MSG_INFO2));
  file.setLevel(-1);
  EXPECT_FALSE(file.accepts(VEM_MSG_INFO2));
  const std::string text = vemtest::readFile(vemtest::utf8(file.path()));
  EXPECT_NE(text.find("] New log mode: all\r\n"), std::string::npos);
  EXPECT_NE(text.find("] New log mode: error, warning, stat1, info1\r\n"), std::string::npos);
}

TEST_F(LogFileTest, LineLimitRotatesAfterItsThousandsOfLines) {
  LogSettings settings;
  settings.maxLinesK = 2;
  settings.maxFiles = 1;
  ContainerLogFile file(base(), settings);
  ASSERT_TRUE(file.open());
  const std::string current = dir / "host_Container.log";
  const std::string older = dir / "host_Container-1.log";
  EXPECT_EQ(vemtest::utf8(file.path()), current) << "a file with copies carries no process id";
  // The header block counts: three lines of it and 2045 messages fill the limit.
  for (int i = 0; i < 2045; ++i) file.writeMessage(VEM_MSG_ERROR, CVemUString("line"), now());
  EXPECT_FALSE(std::filesystem::exists(older));
  EXPECT_EQ(linesOf(vemtest::readFile(current)).size(), 2048u);
  file.writeMessage(VEM_MSG_ERROR, CVemUString("next"), now());
  ASSERT_TRUE(std::filesystem::exists(older));
  const std::vector<std::string> kept = linesOf(vemtest::readFile(older));
  ASSERT_EQ(kept.size(), 2049u);
  EXPECT_NE(kept.back().find("] Continued in next log"), std::string::npos);
  const std::vector<std::string> fresh = linesOf(vemtest::readFile(current));
  ASSERT_EQ(fresh.size(), 5u);
  EXPECT_NE(fresh[3].find("] Continued from previous log"), std::string::npos);
  EXPECT_NE(fresh[4].find("] next"), std::string::npos);
}

TEST_F(LogFileTest, SizeLimitRotatesBeforeALineThatDoesNotFit) {
  LogSettings settings;
  settings.maxSizeKb = 1;
  settings.maxFiles = 0;
  ContainerLogFile file(base(), settings);
  ASSERT_TRUE(file.open());
  const std::string path = vemtest::utf8(file.path());
  for (int i = 0; i < 40; ++i) {
    file.writeMessage(VEM_MSG_ERROR, CVemUString("a line of some length"), now());
    EXPECT_LE(std::filesystem::file_size(path), 1024u);
  }
  EXPECT_NE(vemtest::readFile(path).find("Continued from previous log"), std::string::npos);
}

TEST_F(LogFileTest, XmlFileEndsWithItsTrailerWhileItIsWritten) {
  LogSettings settings;
  settings.type = CVemUString("XML");
  ContainerLogFile file(base(), settings);
  ASSERT_TRUE(file.open());
  const std::string path = vemtest::utf8(file.path());
  EXPECT_EQ(path, dir / ("host_Container_" + pid() + ".xml"));
  for (int i = 0; i < 3; ++i) {
    std::string text = vemtest::readFile(path);
    EXPECT_EQ(text.substr(0, 7), "<LOG>\r\n");
    ASSERT_GE(text.size(), 8u);
    EXPECT_EQ(text.substr(text.size() - 8), "</LOG>\r\n");
    EXPECT_EQ(text.find("</LOG>"), text.size() - 8) << "one trailer only";
    file.writeMessage(VEM_MSG_WARNING, CVemUString("a < b"), now());
  }
}

TEST_F(LogFileTest, ThreeCopiesRemainOfEarlierRuns) {
  LogSettings settings;
  settings.maxFiles = 3;
  for (int run = 0; run < 5; ++run) {
    ContainerLogFile file(base(), settings);
    ASSERT_TRUE(file.open());
    file.writeMessage(VEM_MSG_ERROR, CVemUString(("run " + std::to_string(run)).c_str()), now());
  }
  const struct {
    const char* file;
    const char* run;
  } expected[] = {{"host_Container.log", "run 4"},
                  {"host_Container-1.log", "run 3"},
                  {"host_Container-2.log", "run 2"},
                  {"host_Container-3.log", "run 1"}};
  for (const auto& e : expected) {
    SCOPED_TRACE(e.file);
    EXPECT_NE(vemtest::readFile(dir / e.file).find(e.run), std::string::npos);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "host_Container-4.log"));
}

TEST_F(LogFileTest, NumberedFilesFollowEachOtherWithoutCopies) {
  LogSettings settings;
  settings.saveFiles = true;
  ContainerLogFile file(base(), settings);
  ASSERT_TRUE(file.open());
  file.writeMessage(VEM_MSG_ERROR, CVemUString("first"), now());
  file.rotate();
  file.writeMessage(VEM_MSG_ERROR, CVemUString("second"), now());
  const std::string first = dir / ("host_Container_" + pid() + ".log");
  const std::string second = dir / ("host_Container_" + pid() + "_1.log");
  EXPECT_EQ(vemtest::utf8(file.path()), second);
  EXPECT_NE(vemtest::readFile(first).find("Continued in next log"), std::string::npos);
  EXPECT_NE(vemtest::readFile(second).find("second"), std::string::npos);
}

TEST_F(LogFileTest, OwnHeaderTrailerTemplateAndExtension) {
  LogSettings settings;
  settings.header = CVemUString("BEGIN %l");
  settings.trailer = CVemUString("!");
  settings.extension = CVemUString("!");
  settings.lineTemplate = CVemUString("%l|%m");
  ContainerLogFile file(base(), settings);
  ASSERT_TRUE(file.open());
  file.writeMessage(VEM_MSG_WARNING, CVemUString("careful"), now());
  const std::vector<std::string> lines = linesOf(vemtest::readFile(dir / ("host_Container_" + pid())));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "BEGIN INIT");
  EXPECT_EQ(lines[4], "WARNING|careful");
}

TEST_F(LogFileTest, TemplateWithoutTextIsReplacedByTheDefault) {
  LogSettings settings;
  settings.lineTemplate = CVemUString();
  ContainerLogFile file(base(), settings);
  ASSERT_TRUE(file.open());
  file.writeMessage(VEM_MSG_ERROR, CVemUString("x"), now());
  const std::vector<std::string> lines = linesOf(vemtest::readFile(vemtest::utf8(file.path())));
  EXPECT_TRUE(std::regex_match(lines.back(), std::regex("\\[.+ .+\\]\\[[0-9]+ [0-9]+ ERROR\\] x"))) << lines.back();
}

TEST_F(LogFileTest, FileThatCannotBeOpenedWritesNothing) {
  LogSettings settings;
  ContainerLogFile file(CVemUString((dir / "missing/host").c_str()), settings);
  EXPECT_FALSE(file.open());
  EXPECT_FALSE(file.isOpen());
  file.writeMessage(VEM_MSG_ERROR, CVemUString("lost"), now());
  file.rotate();
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}
