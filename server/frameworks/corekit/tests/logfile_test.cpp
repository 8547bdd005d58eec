// Log types, headers and trailers (XML logs checked with xmllint), log file
// names and the rotation of numbered copies.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "corekit/VemLogFile.h"
#include "corekit/VemLogLine.h"
#include "corekit/VemStreamIo.h"
#include "corekit/VemThreads.h"
#include "vemtest/RunTool.h"
#include "vemtest/TempDir.h"
#include "vemtest/Utf8.h"

using vemtest::readFile;
using vemtest::runTool;
using vemtest::TempDir;
using vemtest::ToolRun;
using vemtest::utf8;
using vemtest::writeFile;

namespace {

// The value xmllint computes for an XPath expression over a file (its line end dropped).
std::string xpath(const std::string& path, const std::string& expression) {
  const ToolRun run = runTool("xmllint --xpath '" + expression + "' '" + path + "'");
  EXPECT_EQ(run.status, 0) << expression << "\n" << run.errors;
  std::string output = run.output;
  if (!output.empty() && output.back() == '\n') output.pop_back();
  return output;
}

class LogFiles : public testing::Test {
 protected:
  void SetUp() override {
    VemFrameworksInit(nullptr);
    CVemUString date("yyyy-MM-dd"), time("HH:mm:ss");
    VemFrameworksSetDateTimeFmt(date, time);
    ASSERT_FALSE(dir.path().empty());
  }
  void TearDown() override { VemFrameworksFree(); }

  // Writes a log file of `type` with the default template through the stream
  // layer: header, one line per message, trailer. Returns its path.
  std::string writeLog(const char* typeText, const std::vector<const char*>& messages) {
    CVemUString type(typeText), lineTemplate(kVemDefaultLogTemplate), derived, extension, header, trailer;
    vemora_logSetType(type, lineTemplate, derived, extension);
    vemora_logHdrTlr(type, lineTemplate, header, trailer);
    CVemUString name(u"server");
    vemora_logFilename(name, extension, false, false);
    const std::string path = dir / utf8(name);
    FILE* f = vemora_fopen(path.c_str(), "w");
    EXPECT_NE(f, nullptr);
    if (!f) return path;
    if (!header.isEmpty()) vemora_fprintf(f, "%s\n", utf8(header).c_str());
    for (const char* message : messages) {
      CVemUString line;
      vemora_logFormatLine(line, 1, derived, CVemUString(message), nullptr, nullptr, nullptr);
      vemora_fprintf(f, "%s\n", utf8(line).c_str());
    }
    if (!trailer.isEmpty()) vemora_fprintf(f, "%s\n", utf8(trailer).c_str());
    EXPECT_EQ(vemora_fclose(f), 0);
    return path;
  }

  TempDir dir;
};

const char* const kTrickyMessage = "a <tag> & \"quoted\" 'text'\r\nnext line  ";
const char* const kTrickyFlattened = "a <tag> & \"quoted\" 'text' next line";

}  // namespace

TEST(LogTypes, TypesDeriveTheirTemplateAndExtension) {
  struct Case {
    const char* type;
    const char* lineTemplate;
    const char* trimmedType;
    const char* derived;
    const char* extension;
  } cases[] = {
      {" XML ", "[%d %t][%p %h %l] %m", "xml",
       "%x%f%u<LINE> <%D>%d</%D> <%T>%t</%T> <%P>%p</%P> <%H>%h</%H> <%L>%l</%L> <%M>%m</%M> </LINE>", "xml"},
      {"xml1", "%-8l|%20m", "xml1", "%x%f%u<LINE> <%L>%l</%L> <%M>%m</%M> </LINE>", "xml"},
      {"Xml2", "[%d %t][%p %h %l] %m", "xml2", "%x%f%q<LINE %D=%d %T=%t %P=%p %H=%h %L=%l %M=%m />", "xml"},
      {"xml3", "%m %l %Q %k", "xml3", "%x%f%y<LINE %L=%l>%m</LINE>", "xml"},
      {"xml4", "%t %m", "xml4", "%x%f%y<LINE %T=%t><TEXT>%m</TEXT></LINE>", "xml"},
      {"CSV", "[%d %t][%p %h %l] %m", "csv", "%c%f%q%d,%t,%p,%h,%l,%m", "csv"},
      {"csv", "%%d %m %", "csv", "%c%f%q%m", "csv"},
      {"", "%l %m", "", "%l %m", "log"},
      {"  Text", "%l %m", "text", "%l %m", "text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CVemUString type(c.type), lineTemplate(c.lineTemplate), derived(u"stale"), extension(u"stale");
    vemora_logSetType(type, lineTemplate, derived, extension);
    EXPECT_EQ(utf8(type), c.trimmedType);
    EXPECT_EQ(utf8(derived), c.derived);
    EXPECT_EQ(utf8(extension), c.extension);
  }
}

TEST(LogTypes, HeadersAndTrailers) {
  struct Case {
    const char* type;
    const char* lineTemplate;
    const char* header;
    const char* trailer;
  } cases[] = {
      {"xml", "%m", "<LOG>", "</LOG>"},
      {"xml4", "%m", "<LOG>", "</LOG>"},
      {"csv", "[%d %t][%p %h %l] %m", "kept:date,time,pid,tid,msglevel,text", "kept:"},
      {"csv", "%-5l %m", "kept:msglevel,text", "kept:"},
      {"XML", "%m", "kept:", "kept:"},  // compared exactly: not an XML type
      {"log", "%m", "kept:", "kept:"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.lineTemplate);
    CVemUString type(c.type), lineTemplate(c.lineTemplate), header(u"kept:"), trailer(u"kept:");
    vemora_logHdrTlr(type, lineTemplate, header, trailer);
    EXPECT_EQ(utf8(header), c.header);
    EXPECT_EQ(utf8(trailer), c.trailer);
  }
}

TEST_F(LogFiles, XmlLogsAreWellFormed) {
  struct Case {
    const char* type;
    const char* textPath;  // XPath of the second line's message text
  } cases[] = {
      {"xml", "string(/LOG/LINE[2]/TEXT)"},   {"xml1", "string(/LOG/LINE[2]/TEXT)"},
      {"xml2", "string(/LOG/LINE[2]/@text)"}, {"xml3", "string(/LOG/LINE[2])"},
      {"xml4", "string(/LOG/LINE[2]/TEXT)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    const std::string path = writeLog(c.type, {"starting", kTrickyMessage, "done"});
    EXPECT_EQ(path, dir / "server.xml");
    const ToolRun check = runTool("xmllint --noout '" + path + "'");
    EXPECT_EQ(check.status, 0) << check.errors << readFile(path);
    EXPECT_EQ(xpath(path, "count(/LOG/LINE)"), "3");
    EXPECT_EQ(xpath(path, c.textPath), kTrickyFlattened);
  }
  const std::string path = writeLog("xml", {"one"});
  EXPECT_EQ(xpath(path, "string(/LOG/LINE/MSGLEVEL)"), "ERROR");
  EXPECT_EQ(xpath(path, "string(/LOG/LINE/PID)"), std::to_string(getProcessID()));
}

TEST_F(LogFiles, CsvLogStartsWithItsHeaderRow) {
  const std::string path = writeLog("csv", {"plain", kTrickyMessage});
  EXPECT_EQ(path, dir / "server.csv");
  const std::string content = readFile(path);
  const size_t firstEnd = content.find('\n');
  ASSERT_NE(firstEnd, std::string::npos);
  EXPECT_EQ(content.substr(0, firstEnd), "date,time,pid,tid,msglevel,text");
  const std::string pid = std::to_string(getProcessID()), tid = std::to_string(getThreadID());
  const std::string rest = content.substr(firstEnd + 1);
  const std::string secondLine = rest.substr(0, rest.find('\n'));
  EXPECT_NE(secondLine.find("\",\"" + pid + "\",\"" + tid + "\",\"ERROR\",\"plain\""), std::string::npos) << secondLine;
  EXPECT_NE(content.find(",\"ERROR\",\"a <tag> & \"\"quoted\"\" 'text' next line\"\n"), std::string::npos) << content;
}

TEST(LogFileNames, PartsAreAppendedInOrder) {
  CVemUString computer;
  getCompName(computer);
  const std::string pid = std::to_string(getProcessID());
  struct Case {
    bool addComputer, addPid;
    const char* extension;
    std::string expected;
  } cases[] = {
      {true, true, "log", "logs/server_" + utf8(computer) + "_" + pid + ".log"},
      {false, true, "xml", "logs/server_" + pid + ".xml"},
      {true, false, "", "logs/server_" + utf8(computer)},
      {false, false, "", "logs/server"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    CVemUString name(u"logs/server"), extension(c.extension);
    vemora_logFilename(name, extension, c.addComputer, c.addPid);
    EXPECT_EQ(utf8(name), c.expected);
  }
}

namespace {

std::set<std::string> filesIn(const TempDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.insert(entry.path().filename());
  return names;
}

}  // namespace

TEST(LogRotation, KeepsTheCountAskedForWithItsNumbering) {
  struct Case {
    int count;
    const char* first;
    const char* last;
  } cases[] = {{1, "s-1.log", "s-1.log"},    {3, "s-1.log", "s-3.log"},    {9, "s-1.log", "s-9.log"},
               {10, "s-01.log", "s-10.log"}, {12, "s-01.log", "s-12.log"}, {100, "s-001.log", "s-100.log"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    TempDir dir;
    CVemUString path((dir / "s.log").c_str()), extension(u"log");
    // Age one more time than the count, so the oldest copy has to be dropped once.
    for (int round = 0; round <= c.count; ++round) {
      writeFile(dir / "s.log", "round " + std::to_string(round));
      EXPECT_EQ(vemora_ageFiles(path, extension, c.count), std::min(round, c.count - 1) + 1);
    }
    const std::set<std::string> names = filesIn(dir);
    EXPECT_EQ(names.size(), static_cast<size_t>(c.count));
    EXPECT_EQ(*names.begin(), c.first);
    EXPECT_EQ(*names.rbegin(), c.last);
    EXPECT_EQ(names.count("s.log"), 0u);
    EXPECT_EQ(readFile(dir / c.first), "round " + std::to_string(c.count));
    EXPECT_EQ(readFile(dir / c.last), "round 1");
  }
}

TEST(LogRotation, NamesAndNothingToDo) {
  TempDir dir;
  writeFile(dir / "s.txt", "current");
  CVemUString path((dir / "s.txt").c_str()), noExtension, other(u"log");
  // Without an extension the number goes after the whole name.
  EXPECT_EQ(vemora_ageFiles(path, noExtension, 2), 1);
  EXPECT_EQ(readFile(dir / "s.txt-1"), "current");
  // With one, the file's own extension gives way to it.
  writeFile(dir / "s.txt", "next");
  EXPECT_EQ(vemora_ageFiles(path, other, 2), 1);
  EXPECT_EQ(readFile(dir / "s-1.log"), "next");

  CVemUString missing((dir / "none.log").c_str()), empty;
  EXPECT_EQ(vemora_ageFiles(missing, other, 3), 0);
  EXPECT_EQ(vemora_ageFiles(empty, other, 3), 0);
  writeFile(dir / "s.txt", "again");
  EXPECT_EQ(vemora_ageFiles(path, other, 0), 0);
  EXPECT_EQ(readFile(dir / "s.txt"), "again");
}
