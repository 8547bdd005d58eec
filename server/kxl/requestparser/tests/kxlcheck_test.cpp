// The kxlcheck tool: its report lines and exit status for a document that parses, one
// that fails in a command, a request refused for its where clause, one that is not well
// formed and the documents the parser refuses.
#include <gtest/gtest.h>

#include <string>

#include "vemtest/RunTool.h"
#include "vemtest/TempDir.h"

using vemtest::ToolRun;

namespace {

// kxlcheck's report on the document, its errors written in line with its output.
ToolRun kxlcheck(const std::string& document, const std::string& options = "") {
  vemtest::TempDir dir;
  const std::string path = dir / "kxlcheck_test.kxml";
  vemtest::writeFile(path, document);
  return vemtest::runTool(std::string(VEM_KXLCHECK) + " " + options + " '" + path + "' 2>&1");
}

TEST(KxlcheckTest, ReportsTheResultKeyAndTextOrTheWrittenCommand) {
  struct Case {
    const char* name;
    const char* document;
    int status;
    const char* output;
  };
  const Case cases[] = {
      {"parses", "<KXML><ADMIN><REMOVESERVICE name=\"a\"/></ADMIN></KXML>", 0,
       "result 1\n<REMOVESERVICE name=\"a\" />\r\n"},
      {"command fails", "<KXML><ADMIN><ADDSERVICE/></ADMIN></KXML>", 1,
       "result 5\nkey KXL_ADDSERVICE_NAMENOTFOUND\nADDSERVICE requires a name attribute.\n"},
      {"map without properties", "<KXML><CONFIG><MAP/></CONFIG></KXML>", 1,
       "result 17\nkey KXL_MAP_PROPERTIESNOTFOUND\nMAP requires a PROPERTIES element.\n"},
      {"request with a where clause outside the accepted forms",
       "<KXML><REQUEST><GET_FEATURES><LAYER id=\"a\"/><QUERY where=\"X=1 -- note\"/></GET_FEATURES></REQUEST></KXML>",
       1,
       "result 171\nkey KXL_QUERY_WHEREREFUSED\nThe where clause \"X=1 -- note\" of the request is refused at "
       "position 5: a comment is not allowed.\n"},
      {"not well formed", "<KXML><ADMIN>", 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = kxlcheck(c.document);
    EXPECT_EQ(run.status, c.status) << run.output;
    if (c.output) {
      EXPECT_EQ(run.output, c.output);
    } else {
      EXPECT_EQ(run.output.rfind("result 0\nkey XML_FATALERROR\nXML fatal error at line 1, column", 0), 0u)
          << run.output;
    }
  }
}

}  // namespace

namespace {

const std::string kRequest = "<KXML><ADMIN><REMOVESERVICE name=\"a\"/></ADMIN></KXML>";

// The file's bytes reach the parser as they are: a NUL is refused, not taken for the end of
// the request (which would have parsed), and the size limit is the one given.
TEST(KxlcheckTest, ReportsTheParsersRefusals) {
  std::string manyNames = "<KXML><ADMIN>";
  for (int i = 0; i < 600; ++i) manyNames += "<E" + std::to_string(i) + "/>";
  struct Case {
    const char* name;
    std::string document;
    std::string options;
    std::string output;
  };
  const Case cases[] = {
      {"NUL after the document", kRequest + std::string(1, '\0') + "<junk", "",
       "result 175\nkey KXL_PARSER_NULCHARACTER\nThe request contains a NUL character at byte 53.\n"},
      {"UTF-7", "<?xml version=\"1.0\" encoding=\"utf-7\"?>" + kRequest, "",
       "result 176\nkey KXL_PARSER_ENCODINGREFUSED\nThe request declares the encoding UTF-7, which can hide markup "
       "characters and is refused.\n"},
      {"too many element names", manyNames + "</ADMIN></KXML>", "",
       "result 174\nkey KXL_PARSER_TOOMANYNAMES\nThe request has more than 512 distinct element names.\n"},
      {"over the size given", kRequest, "--max-request-size=52",
       "result 173\nkey KXL_PARSER_REQUESTTOOLARGE\nThe request is larger than the 52 bytes the parser accepts.\n"},
      {"at the size given", kRequest, "--max-request-size=53", "result 1\n<REMOVESERVICE name=\"a\" />\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = kxlcheck(c.document, c.options);
    EXPECT_EQ(run.status, c.output.rfind("result 1\n", 0) == 0 ? 0 : 1) << run.output;
    EXPECT_EQ(run.output, c.output);
  }
}

TEST(KxlcheckTest, RefusesASizeThatIsNotAWholeNumber) {
  for (const char* option : {"--max-request-size=", "--max-request-size=-1", "--max-request-size=12k",
                             "--max-request-size=99999999999999999999999", "--max-size=10"}) {
    SCOPED_TRACE(option);
    const ToolRun run = kxlcheck(kRequest, option);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "usage: kxlcheck [--max-request-size=BYTES] FILE\n");
  }
}

}  // namespace
