// The bundled sample documents (map configurations under samples/configs, requests under
// samples/requests and the main job's sample-map-config.kxml): each parses, and its
// command written back is well-formed XML that parses again to the same text.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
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
  xercesc::DOMElement* root = parsed.root();
  if (!root) return std::string();
  const std::string version = utf8(icu::UnicodeString(root->getAttribute(u"version")));
  std::string group;
  for (xercesc::DOMElement* child = root->getFirstElementChild(); child; child = child->getNextElementSibling()) {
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
  auto writtenCommand = [&parser] {
    return writtenKxl(VemRef<IKxlObject>(parser->getCommand()).get());
  };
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

}  // namespace
