// The kxlcheck tool: its report lines and exit status for a document that parses, one
// that fails in a command, a request refused for its where clause and one that is not well
// formed.
#include <gtest/gtest.h>

#include <string>

#include "vemtest/RunTool.h"
#include "vemtest/TempDir.h"

using vemtest::ToolRun;

namespace {

// kxlcheck's report on the document, its errors written in line with its output.
ToolRun kxlcheck(const std::string& document) {
  vemtest::TempDir dir;
  const std::string path = dir / "kxlcheck_test.kxml";
  vemtest::writeFile(path, document);
  return vemtest::runTool(std::string(VEM_KXLCHECK) + " '" + path + "' 2>&1");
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
