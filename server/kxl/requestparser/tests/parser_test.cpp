// The parser object: root dispatch, XML failures, request readers and files, the
// context across parses, and the refusal of documents that try to reach outside.
#include <xercesc/sax/SAXParseException.hpp>

#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "ParserTestSupport.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlConfigElement.h"
#include "requestparser/CKxlErrorHandler.h"
#include "requestparser/CKxlRemoveServiceElement.h"
#include "requestparser/IKxlParser.h"
#include "requestparser/KxlResultCodes.h"
#include "vemtest/TempDir.h"

namespace {

class ParserTest : public ::testing::Test {
 protected:
  int parse(const std::string& text) { return parser->parse(CVemString(text.c_str())); }
  std::string errorText() { return utf8(parser->getErrorText()); }
  std::string errorKey() { return static_cast<const char*>(parser->getErrorKey()); }
  bool hasCommand() { return VemRef<IKxlObject>(parser->getCommand()).get() != nullptr; }

  WithRecordingSink messages{icu::Locale::getDefault()};
  VemRef<IKxlParser> parser{createKxlParser()};
};

TEST_F(ParserTest, RootDispatchGivesTheCodesOfEachDocumentShape) {
  struct Case {
    const char* name;
    const char* text;
    int result;
    const char* key;
    bool command;  // a command element is held afterwards
  };
  const Case cases[] = {
      {"root other than KXML", "<REQUEST><GET_IMAGE/></REQUEST>", 12, "KXL_KXML_TAGNOTFOUND", false},
      {"empty KXML", "<KXML/>", 0, "KXL_FAILURE", false},
      {"lone ADMIN", "<KXML><ADMIN/></KXML>", 0, "KXL_FAILURE", false},
      {"unknown section", "<KXML><STATUS><X/></STATUS></KXML>", 13, "KXL_KXML_UNKNOWNCOMMAND", false},
      {"unknown ADMIN command", "<KXML><ADMIN><RESTART/></ADMIN></KXML>", 14, "KXL_ADMIN_UNKNOWNCOMMAND", false},
      {"unknown REQUEST command", "<KXML><REQUEST><GET_TEA/></REQUEST></KXML>", 15, "KXL_REQUEST_UNKNOWNCOMMAND",
       false},
      {"lone CONFIG reads CONFIG", "<KXML><CONFIG/></KXML>", 16, "KXL_MAP_TAGNOTFOUND", true},
      {"lower-case root and command", "<kxml><admin><removeservice name=\"a\"/></admin></kxml>", 1, "", true},
      {"command after an empty section", "<KXML><ADMIN/><REMOVESERVICE name=\"a\"/></KXML>", 1, "", true},
      {"request command keeps its failure", "<KXML><REQUEST><GET_IMAGE/></REQUEST></KXML>", 149,
       "KXL_GETIMAGE_PROPERTIESNOTFOUND", true},
      {"request command after an empty section", "<KXML><REQUEST/><get_features/></KXML>", 10,
       "KXL_GETFEATURES_LAYERNOTFOUND", true},
      {"section and command past text, comments and instructions",
       "<KXML> <!-- a --> <?note x?>\n<ADMIN> text <!-- b --><REMOVESERVICE name=\"a\"/></ADMIN></KXML>", 1, "", true},
      {"the section's first child before the element after the section",
       "<KXML><ADMIN><REMOVESERVICE name=\"a\"/><RESTART/></ADMIN><RESTART/></KXML>", 1, "", true},
      {"command after a section of text only", "<KXML><ADMIN> text </ADMIN> <REMOVESERVICE name=\"a\"/></KXML>", 1, "",
       true},
      {"no command after a section of text only", "<KXML><ADMIN> text <!-- a --></ADMIN> text </KXML>", 0,
       "KXL_FAILURE", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse(c.text), c.result);
    if (c.result != 1) {
      EXPECT_EQ(errorKey(), c.key);
    }
    EXPECT_EQ(hasCommand(), c.command);
  }
}

TEST_F(ParserTest, ErrorTextIsTheMessageOfTheCode) {
  ASSERT_EQ(parse("<KXML><ADMIN><RESTART/></ADMIN></KXML>"), 14);
  EXPECT_EQ(errorText(), "ADMIN contains an unknown command.");
  ASSERT_EQ(parse("<KXML><REQUEST><GET_IMAGE/></REQUEST></KXML>"), 149);
  EXPECT_EQ(errorText(), "GET_IMAGE requires a PROPERTIES element.");
}

TEST_F(ParserTest, TextThatIsNotWellFormedGivesTheFatalErrorWithLineAndColumn) {
  EXPECT_EQ(parse("<KXML>\n<ADMIN>\n<REMOVESERVICE name=\"a\">\n</ADMIN></KXML>"), KXL_FAILURE);
  EXPECT_EQ(errorKey(), "XML_FATALERROR");
  EXPECT_NE(errorText().find("XML fatal error at line 4, column"), std::string::npos) << errorText();
  EXPECT_FALSE(hasCommand());
}

TEST_F(ParserTest, SuccessKeepsThePreviousErrorText) {
  ASSERT_EQ(parse("<KXML><ADMIN><REMOVESERVICE/></ADMIN></KXML>"), 6);
  const std::string failure = errorText();
  ASSERT_EQ(parse("<KXML><ADMIN><REMOVESERVICE name=\"a\"/></ADMIN></KXML>"), 1);
  EXPECT_EQ(errorText(), failure);
}

TEST_F(ParserTest, FailedCommandReadKeepsThePartlyReadCommand) {
  ASSERT_EQ(parse("<KXML><ADMIN><REMOVESERVICE name=\"\"/></ADMIN></KXML>"), 6);
  VemRef<IKxlObject> command(parser->getCommand());
  ASSERT_TRUE(command);
  EXPECT_EQ(writtenKxl(command.get()), "<REMOVESERVICE name=\"\" />\r\n");
}

TEST_F(ParserTest, NullReaderGivesThreeAndKeepsThePreviousCommand) {
  ASSERT_EQ(parse("<KXML><ADMIN><REMOVESERVICE name=\"a\"/></ADMIN></KXML>"), 1);
  VemRef<IKxlObject> before(parser->getCommand());
  EXPECT_EQ(parser->parse(static_cast<IVemRequestReader*>(nullptr)), KXL_PARSER_NOINPUT);
  VemRef<IKxlObject> after(parser->getCommand());
  EXPECT_EQ(before.get(), after.get());
}

TEST_F(ParserTest, ReaderTextIsParsed) {
  VemRef<FakeRequestReader> reader(new FakeRequestReader("<KXML><ADMIN><REMOVESERVICE name=\"svc\"/></ADMIN></KXML>"));
  ASSERT_EQ(parser->parse(reader.get()), 1);
  VemRef<IKxlRemoveService> command(
      static_cast<IKxlRemoveService*>(VemRef<IKxlObject>(parser->getCommand())->queryInterface(IID_IKxlRemoveService)));
  ASSERT_TRUE(command);
  EXPECT_EQ(utf8(command->getName().getString()), "svc");
  VemRef<FakeRequestReader> empty(new FakeRequestReader(nullptr));
  EXPECT_EQ(parser->parse(empty.get()), KXL_FAILURE);
}

TEST_F(ParserTest, Utf16TextIsParsed) {
  CVemUString text(u"<KXML><ADMIN><REMOVESERVICE name=\"\u00e9t\u00e9\"/></ADMIN></KXML>");
  ASSERT_EQ(parser->parse(text), 1);
  VemRef<IKxlObject> command(parser->getCommand());
  EXPECT_EQ(writtenKxl(command.get()), "<REMOVESERVICE name=\"\u00e9t\u00e9\" />\r\n");
  // The characters decide, not an encoding the declaration names.
  EXPECT_EQ(parser->parse(CVemUString(u"<?xml version=\"1.0\" encoding=\"UTF-8\"?><KXML><ADMIN>"
                                      u"<REMOVESERVICE name=\"b\"/></ADMIN></KXML>")),
            1);
}

TEST_F(ParserTest, FilesAreParsedAndAMissingFileFails) {
  vemtest::TempDir dir;
  const std::string path = dir / "parser_test_config.kxml";
  std::ofstream(path) << "<KXML><CONFIG type=\"bin\" ext=\"cfg\">payload</CONFIG></KXML>";
  EXPECT_EQ(parser->parseFile(path.c_str()), KXL_SUCCESS);
  std::remove(path.c_str());
  EXPECT_EQ(parser->parseFile(path.c_str()), KXL_FAILURE);
  EXPECT_FALSE(hasCommand());
  EXPECT_FALSE(errorText().empty());
}

TEST_F(ParserTest, VersionSetsTheSeparatorsUnlessTheyAreFixed) {
  const char* text = "<KXML version=\"1.1\"><ADMIN><REMOVESERVICE name=\"a\"/></ADMIN></KXML>";
  ASSERT_EQ(parse(text), 1);
  VemRef<IKxlCommand> command(
      static_cast<IKxlCommand*>(VemRef<IKxlObject>(parser->getCommand())->queryInterface(IID_IKxlCommand)));
  EXPECT_EQ(utf8(command->getVersion().getString()), "1.1");
  EXPECT_EQ(command->getCoordSeparator().getChar(), u' ');
  EXPECT_EQ(command->getTupleSeparator().getChar(), u';');

  parser->setSeparators(u'|', u'#');
  ASSERT_EQ(parse(text), 1);
  command = VemRef<IKxlCommand>(
      static_cast<IKxlCommand*>(VemRef<IKxlObject>(parser->getCommand())->queryInterface(IID_IKxlCommand)));
  EXPECT_EQ(command->getCoordSeparator().getChar(), u'|');
  EXPECT_EQ(command->getTupleSeparator().getChar(), u'#');

  parser->resetLocale();  // a new context: separators follow the version again
  ASSERT_EQ(parse("<KXML><ADMIN><REMOVESERVICE name=\"a\"/></ADMIN></KXML>"), 1);
  command = VemRef<IKxlCommand>(
      static_cast<IKxlCommand*>(VemRef<IKxlObject>(parser->getCommand())->queryInterface(IID_IKxlCommand)));
  EXPECT_EQ(command->getCoordSeparator().getChar(), u',');
}

TEST_F(ParserTest, CommandOutlivesTheParserAndTheNextParse) {
  ASSERT_EQ(parse("<KXML><ADMIN><REMOVESERVICE name=\"first\"/></ADMIN></KXML>"), 1);
  VemRef<IKxlObject> first(parser->getCommand());
  ASSERT_EQ(parse("<KXML><ADMIN><REMOVESERVICE name=\"second\"/></ADMIN></KXML>"), 1);
  parser = VemRef<IKxlParser>();
  EXPECT_EQ(writtenKxl(first.get()), "<REMOVESERVICE name=\"first\" />\r\n");
}

TEST_F(ParserTest, AnswersItsInterfaces) {
  for (long id : {24L, 9000L, 9001L}) {
    SCOPED_TRACE(id);
    void* answer = parser->queryInterface(id);
    ASSERT_NE(answer, nullptr);
    static_cast<IKxlParser*>(answer)->release();
  }
  EXPECT_EQ(parser->queryInterface(9002), nullptr);
  EXPECT_EQ(parser->clone(), nullptr);
}

// A document that declares entities or names outside files never reaches them: the
// reader refuses the DOCTYPE, so no file is opened and none of its text shows.
TEST_F(ParserTest, DocumentsCannotReachFilesOrExpandEntities) {
  vemtest::TempDir dir;
  const std::string secretPath = dir / "parser_test_secret.txt";
  const std::string secret = "SECRET-7f3a91";
  std::ofstream(secretPath) << secret;
  struct Case {
    const char* name;
    std::string text;
  };
  const Case cases[] = {
      {"external entity naming a local file", "<!DOCTYPE KXML [<!ENTITY x SYSTEM \"file://" + secretPath +
                                                  "\">]><KXML><ADMIN><REMOVESERVICE name=\"&x;\"/></ADMIN></KXML>"},
      {"external entity by relative path", "<!DOCTYPE KXML [<!ENTITY x SYSTEM \"" + secretPath +
                                               "\">]><KXML><ADMIN><REMOVESERVICE name=\"a\">&x;"
                                               "</REMOVESERVICE></ADMIN></KXML>"},
      {"external DTD", "<!DOCTYPE KXML SYSTEM \"" + secretPath +
                           "\"><KXML><ADMIN><REMOVESERVICE name=\"a\"/>"
                           "</ADMIN></KXML>"},
      {"parameter entity", "<!DOCTYPE KXML [<!ENTITY % p SYSTEM \"" + secretPath + "\"> %p;]><KXML/>"},
      {"internal entity expansion",
       "<!DOCTYPE KXML [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;\">]>"
       "<KXML><ADMIN><REMOVESERVICE name=\"&b;\"/></ADMIN></KXML>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse(c.text), KXL_FAILURE);
    EXPECT_EQ(errorKey(), "XML_FATALERROR");
    EXPECT_FALSE(hasCommand());
    EXPECT_EQ(errorText().find(secret), std::string::npos) << errorText();
    EXPECT_EQ(messages.sink->printed().find(secret), std::string::npos);
  }
  // A schema location is not followed either: the document parses without it.
  EXPECT_EQ(parse("<KXML xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                  "xsi:noNamespaceSchemaLocation=\"file://" +
                  secretPath + "\"><ADMIN><REMOVESERVICE name=\"a\"/></ADMIN></KXML>"),
            1);
}

// Parsers on several threads at once each get their own documents' results.
TEST(ParserThreadsTest, ParsersOnSeveralThreadsStayApart) {
  WithRecordingSink messages{icu::Locale::getDefault()};
  std::vector<std::thread> threads;
  std::vector<int> failures(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &failures] {
      VemRef<IKxlParser> parser(createKxlParser());
      const std::string name = "svc" + std::to_string(t);
      const std::string good = "<KXML><ADMIN><REMOVESERVICE name=\"" + name + "\"/></ADMIN></KXML>";
      for (int i = 0; i < 200; ++i) {
        if (parser->parse(CVemString(i % 2 ? good.c_str() : "<KXML><ADMIN>")) != i % 2) ++failures[t];
        if (i % 2 == 0) continue;
        VemRef<IKxlObject> command(parser->getCommand());
        if (writtenKxl(command.get()) != "<REMOVESERVICE name=\"" + name + "\" />\r\n") ++failures[t];
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
}

xercesc::SAXParseException report(const XMLCh* message, XMLFileLoc line, XMLFileLoc column) {
  return xercesc::SAXParseException(message, u"", u"", line, column);
}

TEST(ErrorHandlerTest, AnErrorAfterAWarningIsNotHidden) {
  WithRecordingSink messages{icu::Locale::getDefault()};
  CKxlErrorHandler handler;
  handler.warning(report(u"just a warning", 1, 2));
  EXPECT_TRUE(handler.sawWarning());
  EXPECT_EQ(static_cast<const char*>(handler.getKey()), std::string("XML_WARNING"));
  handler.fatalError(report(u"broken", 3, 4));
  EXPECT_TRUE(handler.sawFatalError());
  EXPECT_EQ(utf8(handler.getMessage()), "XML fatal error at line 3, column 4: broken");
  handler.error(report(u"later", 5, 6));  // the first error decides
  EXPECT_FALSE(handler.sawError());
  EXPECT_EQ(utf8(handler.getMessage()), "XML fatal error at line 3, column 4: broken");
  handler.resetErrors();
  EXPECT_FALSE(handler.sawWarning() || handler.sawError() || handler.sawFatalError());
  EXPECT_TRUE(handler.getMessage().isEmpty());
}

}  // namespace

namespace {

// A configuration whose scale-dependent renderer turns "1:1000" into map units per pixel
// by the map units its MAPUNITS element (when `units` is given) sets.
std::string scaleConfig(const char* units) {
  std::string properties = "<ENVELOPE minx=\"0\" miny=\"0\" maxx=\"10\" maxy=\"10\"/>";
  if (units) properties += std::string("<MAPUNITS units=\"") + units + "\"/>";
  return "<KXML><CONFIG><MAP><PROPERTIES>" + properties +
         "</PROPERTIES><WORKSPACES><SHAPEWORKSPACE name=\"w\" directory=\"d\"/></WORKSPACES>"
         "<LAYER type=\"featureclass\" id=\"a\"><DATASET name=\"a\" type=\"point\" workspace=\"w\"/>"
         "<SCALEDEPENDENTRENDERER lower=\"1:1000\"><SIMPLERENDERER><SIMPLEMARKERSYMBOL/></SIMPLERENDERER>"
         "</SCALEDEPENDENTRENDERER></LAYER></MAP></CONFIG></KXML>";
}

// The renderer's start tag as the parser's command writes it back.
std::string rendererRange(IKxlParser* parser) {
  CVemUString text;
  VemRef<IKxlObject>(parser->getCommand())->appendKxl(text, nullptr);
  const std::string written = utf8(text);
  const size_t start = written.find("<SCALEDEPENDENTRENDERER");
  return start == std::string::npos ? std::string() : written.substr(start, written.find('>', start) - start);
}

}  // namespace

// Map units belong to one document: what one configuration's MAPUNITS set must not
// reach the next document read by the same parser.
TEST_F(ParserTest, MapUnitsOfOneDocumentDoNotReachTheNext) {
  VemRef<IKxlParser> fresh(createKxlParser());
  ASSERT_EQ(fresh->parse(CVemString(scaleConfig(nullptr).c_str())), 1);
  const std::string withoutUnits = rendererRange(fresh.get());
  ASSERT_FALSE(withoutUnits.empty());

  ASSERT_EQ(parse(scaleConfig("meters")), 1);
  ASSERT_NE(rendererRange(parser.get()), withoutUnits);  // meters give another range
  ASSERT_EQ(parse(scaleConfig(nullptr)), 1);
  EXPECT_EQ(rendererRange(parser.get()), withoutUnits);
}
