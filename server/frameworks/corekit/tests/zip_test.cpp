// Zip archives: entry names, contents and times, judged by the system's unzip.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

#include <ctime>
#include <string>

#include "WideText.h"
#include "corekit/CVemUStringArray.h"
#include "corekit/ZipCompressor.h"
#include "vemtest/RunTool.h"
#include "vemtest/TempDir.h"

using vemtest::runTool;
using vemtest::TempDir;
using vemtest::ToolRun;
using vemtest::writeFile;

namespace {

int compress(const std::string& archive, std::initializer_list<std::string> paths) {
  CVemUStringArray files;
  for (const std::string& p : paths) files.add(wide(p));
  ZipCompressor zip;
  return zip.compress(wide(archive), files);
}

// unzip -t must accept the archive; its entry names, one a line.
std::string testedNames(const std::string& archive) {
  const ToolRun test = runTool("unzip -t '" + archive + "'");
  EXPECT_EQ(test.status, 0) << test.output << test.errors;
  return runTool("unzip -Z1 '" + archive + "'").output;
}

std::string entryBytes(const std::string& archive, const std::string& name) {
  return runTool("unzip -p '" + archive + "' '" + name + "'").output;
}

// A file's bytes: a counting pattern longer than the compressor's 128 KiB buffer.
std::string largeContent() {
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes += static_cast<char>((i * 31) ^ (i >> 8));
  return bytes;
}

}  // namespace

TEST(ZipCompressor, EntriesAreNamedByTheFileNameInUtf8AndHoldTheFiles) {
  TempDir dir;
  ASSERT_EQ(::mkdir((dir / "a").c_str(), 0755), 0);
  ASSERT_EQ(::mkdir((dir / "b").c_str(), 0755), 0);
  writeFile(dir / "a/ä.txt", "umlaut");
  writeFile(dir / "a/same.bin", "first");
  writeFile(dir / "b/same.bin", "second");
  const std::string large = largeContent();
  writeFile(dir / "b/large.bin", large);
  const std::string archive = dir / "out.zip";
  // A backslash separates too, as in paths that come in from configurations.
  const std::string backslashed = dir.path().string() + "\\b\\large.bin";

  EXPECT_EQ(compress(archive, {dir / "a/ä.txt", dir / "a/same.bin", dir / "b/same.bin", backslashed}), 1);
  EXPECT_EQ(testedNames(archive), "ä.txt\nsame.bin\nsame.bin\nlarge.bin\n");
  EXPECT_EQ(entryBytes(archive, "ä.txt"), "umlaut");
  EXPECT_EQ(entryBytes(archive, "large.bin"), large);
  // unzip -p of a repeated name writes both entries in order.
  EXPECT_EQ(entryBytes(archive, "same.bin"), "firstsecond");
}

TEST(ZipCompressor, AMissingFileBecomesAnEmptyEntryWithoutTime) {
  TempDir dir;
  writeFile(dir / "here.txt", "x");
  const std::string archive = dir / "out.zip";
  EXPECT_EQ(compress(archive, {dir / "missing.txt", dir / "here.txt"}), 1);
  EXPECT_EQ(testedNames(archive), "missing.txt\nhere.txt\n");
  EXPECT_EQ(entryBytes(archive, "missing.txt"), "");
  // zipinfo: no bytes, and no time (the zero date-time, which it shows as the month 0 of 1980).
  const std::string listing = runTool("unzip -ZT '" + archive + "' missing.txt").output;
  EXPECT_NE(listing.find(" 0 b- defN 19800100.000000 missing.txt"), std::string::npos) << listing;
}

TEST(ZipCompressor, EntryTimeIsTheLocalModificationTimeToTwoSeconds) {
  TempDir dir;
  const std::string file = dir / "dated.txt";
  writeFile(file, "dated");
  struct tm local = {};
  local.tm_year = 2020 - 1900;
  local.tm_mon = 4;
  local.tm_mday = 17;
  local.tm_hour = 13;
  local.tm_min = 45;
  local.tm_sec = 37;
  local.tm_isdst = -1;
  const struct utimbuf times = {std::mktime(&local), std::mktime(&local)};
  ASSERT_EQ(::utime(file.c_str(), &times), 0);
  const std::string archive = dir / "out.zip";
  ASSERT_EQ(compress(archive, {file}), 1);
  // zipinfo -T prints the stored time as yyyymmdd.hhmmss; the format keeps even seconds.
  const std::string listing = runTool("unzip -ZT '" + archive + "'").output;
  EXPECT_NE(listing.find("20200517.134536"), std::string::npos) << listing;
}

TEST(ZipCompressor, AnEmptyListGivesAnEmptyArchive) {
  TempDir dir;
  const std::string archive = dir / "empty.zip";
  EXPECT_EQ(compress(archive, {}), 1);
  // Only the end-of-central-directory record: its signature and 18 zero bytes.
  EXPECT_EQ(vemtest::readFile(archive), std::string("PK\x05\x06", 4) + std::string(18, '\0'));
}

TEST(ZipCompressor, FailuresGiveZeroAndKeepTheEntriesWrittenBefore) {
  TempDir dir;
  writeFile(dir / "one.txt", "one");
  ASSERT_EQ(::mkdir((dir / "folder").c_str(), 0755), 0);
  // A folder opens but cannot be read: its entry would be silently empty, so the result is 0.
  const std::string archive = dir / "out.zip";
  EXPECT_EQ(compress(archive, {dir / "one.txt", dir / "folder", dir / "one.txt"}), 0);
  EXPECT_EQ(testedNames(archive), "one.txt\nfolder\n");
  EXPECT_EQ(entryBytes(archive, "one.txt"), "one");

  EXPECT_EQ(compress(dir / "no/such/dir/out.zip", {dir / "one.txt"}), 0);
}
