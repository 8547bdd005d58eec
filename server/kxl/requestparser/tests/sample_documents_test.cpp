// The bundled sample documents (map configurations under samples/configs, requests under
// samples/requests and the main job's sample-map-config.kxml): each parses, and its
// command written back is well-formed XML that parses again to the same text, also when
// sixteen parsers read them at the same time.
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ParserTestSupport.h"
#include "corekit/VemRef.h"
#include "requestparser/IKxlParser.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> sampleDocuments() {
  const fs::path samples(VEM_SAMPLES_DIR);
  std::vector<fs::path> paths{samples / "sample-map-config.kxml"};
  for (const char* folder : {"configs", "requests"})
    for (const fs::directory_entry& entry : fs::directory_iterator(samples / folder))
      if (entry.path().extension() == ".kxml") paths.push_back(entry.path());
  std::sort(paths.begin(), paths.end());
  return paths;
}

std::string fileText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The written command inside the KXML envelope of the document it came from: the same
// version (which sets the separators of coordinates) and the same command group.
std::string reenveloped(const std::string& original, const std::string& command) {
  ParsedXml parsed(original);
  const kxl::Node* root = parsed.root();
  if (!root) return std::string();
  const std::string version = utf8(icu::UnicodeString(root->getAttribute(u"version")));
  std::string group;
  for (const kxl::Node* child = root->getFirstElementChild(); child; child = child->getNextElementSibling()) {
    const std::string tag = utf8(icu::UnicodeString(child->getTagName()));
    if (tag == "ADMIN" || tag == "REQUEST") group = tag;
  }
  const std::string head = version.empty() ? "<KXML>" : "<KXML version=\"" + version + "\">";
  if (group.empty()) return head + command + "</KXML>";
  return head + "<" + group + ">" + command + "</" + group + "></KXML>";
}

TEST(SampleDocumentsTest, EverySampleParsesAndWritesBackToTheSameText) {
  WithRecordingSink messages{icu::Locale::getDefault()};
  VemRef<IKxlParser> parser(createKxlParser());
  parser->setAllowRequestOutput(1);  // as kxlcheck and a service that allows it parse
  auto writtenCommand = [&parser] { return writtenKxl(VemRef<IKxlObject>(parser->getCommand()).get()); };
  const std::vector<fs::path> documents = sampleDocuments();
  // The bundle: the main job's sample, three configurations and a request of each command.
  EXPECT_GE(documents.size(), 15u);
  for (const fs::path& path : documents) {
    SCOPED_TRACE(path.filename().string());
    const std::string original = fileText(path);
    ASSERT_EQ(parser->parse(CVemString(original.c_str())), 1) << static_cast<const char*>(parser->getErrorKey());
    const std::string first = writtenCommand();
    const std::string again = reenveloped(original, first);
    EXPECT_TRUE(xmllintAccepts(again)) << again;
    ASSERT_EQ(parser->parse(CVemString(again.c_str())), 1) << static_cast<const char*>(parser->getErrorKey());
    EXPECT_EQ(writtenCommand(), first);
  }
}

// What one parser makes of each document in turn: the written command, or the failure's
// key and text.
std::vector<std::string> parseResults(IKxlParser* parser, const std::vector<std::string>& texts) {
  std::vector<std::string> results;
  for (const std::string& text : texts) {
    if (parser->parse(CVemString(text.c_str())) == 1)
      results.push_back(writtenKxl(VemRef<IKxlObject>(parser->getCommand()).get()));
    else
      results.push_back(static_cast<const char*>(parser->getErrorKey()) + std::string(": ") +
                        utf8(parser->getErrorText()));
  }
  return results;
}

// Sixteen threads, one parser each, released together and parsing the samples (and a
// broken and an unknown document) over and over: every thread sees exactly what a
// single parser sees. Under the thread sanitizer or ASan this is also the race check of
// the parse path, which holds no process-wide lock.
TEST(SampleDocumentsTest, SixteenParsersAtOnceGiveTheResultsOfOne) {
  WithRecordingSink messages{icu::Locale::getDefault()};
  std::vector<std::string> texts;
  for (const fs::path& path : sampleDocuments()) texts.push_back(fileText(path));
  texts.push_back("<KXML><REQUEST><GET_IMAGE>");
  texts.push_back("<KXML><REQUEST><GET_NOTHING/></REQUEST></KXML>");
  std::vector<std::string> expected;
  {
    VemRef<IKxlParser> parser(createKxlParser());
    parser->setAllowRequestOutput(1);
    expected = parseResults(parser.get(), texts);
  }
  ASSERT_EQ(expected.size(), texts.size());
  EXPECT_EQ(expected.back().rfind("KXL_REQUEST_UNKNOWNCOMMAND", 0), 0u) << expected.back();

  const int kThreads = 16;
  const int kRounds = 5;
  std::atomic<int> waiting{kThreads};
  std::vector<int> mismatches(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      VemRef<IKxlParser> parser(createKxlParser());
      parser->setAllowRequestOutput(1);
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      for (int round = 0; round < kRounds; ++round)
        if (parseResults(parser.get(), texts) != expected) ++mismatches[t];
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(mismatches, std::vector<int>(kThreads, 0));
}

}  // namespace
