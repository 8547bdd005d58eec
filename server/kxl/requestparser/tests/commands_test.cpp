// The command elements: service administration codes, configuration of type "bin",
// the environment's separators and resolution, interfaces, and writing back.
#include "ParserTestSupport.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlConfigElement.h"
#include "requestparser/CKxlRemoveServiceElement.h"
#include "requestparser/IKxlParser.h"
#include "requestparser/KxlResultCodes.h"

namespace {

class CommandTest : public ::testing::Test {
 protected:
  int parse(const std::string& text) { return parser->parse(CVemString(text.c_str())); }
  template <class T>
  VemRef<T> command(long id) {
    VemRef<IKxlObject> held(parser->getCommand());
    return VemRef<T>(held ? static_cast<T*>(held->queryInterface(id)) : nullptr);
  }
  std::string written() { return writtenKxl(VemRef<IKxlObject>(parser->getCommand()).get()); }

  WithRecordingSink messages{icu::Locale::getDefault()};
  VemRef<IKxlParser> parser{createKxlParser()};
};

TEST_F(CommandTest, ServiceAdministrationFailuresGiveTheirCodes) {
  struct Case {
    const char* name;
    const char* text;
    int result;
  };
  const Case cases[] = {
      {"ADDSERVICE without name", "<KXML><ADMIN><ADDSERVICE><CONFIG type=\"bin\"/></ADDSERVICE></ADMIN></KXML>",
       KXL_ADDSERVICE_NAMENOTFOUND},
      {"ADDSERVICE with empty name", "<KXML><ADMIN><ADDSERVICE name=\"\"/></ADMIN></KXML>",
       KXL_ADDSERVICE_NAMENOTFOUND},
      {"REMOVESERVICE with empty name", "<KXML><ADMIN><REMOVESERVICE name=\"\"/></ADMIN></KXML>",
       KXL_REMOVESERVICE_NAMENOTFOUND},
      {"REMOVESERVICE without name", "<KXML><ADMIN><REMOVESERVICE/></ADMIN></KXML>", KXL_REMOVESERVICE_NAMENOTFOUND},
      {"CHANGESERVICE without name", "<KXML><ADMIN><CHANGESERVICE><CONFIG/></CHANGESERVICE></ADMIN></KXML>",
       KXL_CHANGESERVICE_NAMENOTFOUND},
      {"ADDSERVICE without CONFIG", "<KXML><ADMIN><ADDSERVICE name=\"a\"/></ADMIN></KXML>", KXL_FAILURE},
      {"CHANGESERVICE without CONFIG", "<KXML><ADMIN><CHANGESERVICE name=\"a\"><X/></CHANGESERVICE></ADMIN></KXML>",
       KXL_FAILURE},
      {"CHANGESERVICE without MAP", "<KXML><ADMIN><CHANGESERVICE name=\"a\"><CONFIG/></CHANGESERVICE></ADMIN></KXML>",
       KXL_MAP_TAGNOTFOUND},
      {"CONFIG without MAP", "<KXML><CONFIG type=\"map\"><ENVIRONMENT/></CONFIG></KXML>", KXL_MAP_TAGNOTFOUND},
      {"CONFIG whose environment fails", "<KXML><CONFIG><ENVIRONMENT><SCREEN/></ENVIRONMENT><MAP/></CONFIG></KXML>",
       KXL_SCREEN_DPINOTFOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse(c.text), c.result);
  }
}

TEST_F(CommandTest, ServiceCommandsReadTheirImageAndZip) {
  struct Case {
    const char* name;
    const char* text;
    int result;
  };
  const Case cases[] = {
      {"IMAGE without url",
       "<KXML><ADMIN><ADDSERVICE name=\"a\"><IMAGE/><CONFIG type=\"bin\"/></ADDSERVICE></ADMIN></KXML>",
       KXL_IMAGE_URLNOTFOUND},
      {"ZIP without path",
       "<KXML><ADMIN><CHANGESERVICE name=\"a\"><zip url=\"u\"/><CONFIG type=\"bin\"/></CHANGESERVICE></ADMIN></KXML>",
       KXL_ZIP_PATHNOTFOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse(c.text), c.result);
  }
  ASSERT_EQ(parse("<KXML><ADMIN><ADDSERVICE name=\"a\"><ZIP url=\"z\" path=\"/z\"/>"
                  "<IMAGE url=\"i\" path=\"/i\"/><CONFIG type=\"bin\"/></ADDSERVICE></ADMIN></KXML>"),
            1);
  auto add = command<IKxlAddService>(IID_IKxlAddService);
  ASSERT_TRUE(add);
  EXPECT_EQ(writtenKxl(add.get()),
            "<ADDSERVICE name=\"a\">\r\n<IMAGE url=\"i\" path=\"/i\" />\r\n<ZIP url=\"z\" path=\"/z\" />\r\n"
            "<CONFIG type=\"bin\">\r\n</CONFIG>\r\n</ADDSERVICE>\r\n");
}

TEST_F(CommandTest, BinConfigurationNeedsNoMap) {
  ASSERT_EQ(parse("<KXML><ADMIN><ADDSERVICE name=\"svc\"><CONFIG type=\"BIN\" ext=\"dat\">AAECAw==<MAP/></CONFIG>"
                  "</ADDSERVICE></ADMIN></KXML>"),
            1);
  auto add = command<IKxlAddService>(IID_IKxlAddService);
  ASSERT_TRUE(add);
  EXPECT_EQ(utf8(add->getBinContent().getString()), "AAECAw==");
  EXPECT_EQ(utf8(add->getExtension().getString()), "dat");
  EXPECT_EQ(utf8(add->getName().getString()), "svc");
  EXPECT_EQ(VemRef<IKxlEnvironment>(add->getEnvironment()).get(), nullptr);
  EXPECT_EQ(VemRef<IKxlObject>(add->getMap()).get(), nullptr);
  EXPECT_EQ(written(),
            "<ADDSERVICE name=\"svc\">\r\n<CONFIG type=\"BIN\" ext=\"dat\">\r\n</CONFIG>\r\n</ADDSERVICE>\r\n");
}

TEST_F(CommandTest, CommandsAnswerTheirInterfaces) {
  struct Case {
    const char* name;
    const char* text;
    long commandId;
    std::vector<long> answered;
    std::vector<long> refused;
  };
  const Case cases[] = {
      {"CONFIG", "<KXML><CONFIG type=\"bin\"/></KXML>", 9003, {24, 9000, 9002, 9003}, {9004, 9005, 9006}},
      {"ADDSERVICE",
       "<KXML><ADMIN><ADDSERVICE name=\"a\"><CONFIG type=\"bin\"/></ADDSERVICE></ADMIN></KXML>",
       9004,
       {24, 9000, 9002, 9003, 9004},
       {9005, 9006}},
      {"CHANGESERVICE",
       "<KXML><ADMIN><CHANGESERVICE name=\"a\"><CONFIG type=\"bin\"/></CHANGESERVICE></ADMIN></KXML>",
       9006,
       {24, 9000, 9002, 9003, 9006},
       {9004, 9005}},
      {"REMOVESERVICE",
       "<KXML><ADMIN><REMOVESERVICE name=\"a\"/></ADMIN></KXML>",
       9005,
       {24, 9000, 9002, 9005},
       {9003, 9004, 9006}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(parse(c.text), 1);
    auto held = command<IKxlCommand>(IID_IKxlCommand);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->getCommandId(), c.commandId);
    for (long id : c.answered) {
      void* answer = held->queryInterface(id);
      EXPECT_NE(answer, nullptr) << id;
      if (answer) held->release();
    }
    for (long id : c.refused) EXPECT_EQ(held->queryInterface(id), nullptr) << id;
  }
}

TEST_F(CommandTest, EnvironmentSeparatorsBecomeTheCommands) {
  ASSERT_EQ(parse("<KXML><ADMIN><CHANGESERVICE name=\"a\"><CONFIG><ENVIRONMENT><SEPARATORS cs=\";x\" ts=\" \"/>"
                  "</ENVIRONMENT></CONFIG></CHANGESERVICE></ADMIN></KXML>"),
            16);
  auto change = command<IKxlChangeService>(IID_IKxlChangeService);
  ASSERT_TRUE(change);
  EXPECT_EQ(change->getCoordSeparator().getType(), KXL_TYPE_CHAR);
  EXPECT_EQ(change->getCoordSeparator().getChar(), u';');
  EXPECT_EQ(change->getTupleSeparator().getChar(), u' ');
  VemRef<IKxlEnvironment> environment(change->getEnvironment());
  EXPECT_TRUE(environment);

  // Only the tuple separator given: the coordinate separator stays the version's.
  ASSERT_EQ(parse("<KXML version=\"1.1\"><CONFIG><ENVIRONMENT><SEPARATORS ts=\"|\"/></ENVIRONMENT></CONFIG></KXML>"),
            16);
  auto config = command<IKxlConfig>(IID_IKxlConfig);
  EXPECT_EQ(config->getCoordSeparator().getType(), KXL_TYPE_INT);
  EXPECT_EQ(config->getCoordSeparator().getChar(), u' ');
  EXPECT_EQ(config->getTupleSeparator().getChar(), u'|');
}

TEST_F(CommandTest, FailedEnvironmentIsDroppedByConfigAndKeptByServiceCommands) {
  ASSERT_EQ(parse("<KXML><CONFIG><ENVIRONMENT><LOCALE/></ENVIRONMENT></CONFIG></KXML>"), 129);
  EXPECT_EQ(VemRef<IKxlEnvironment>(command<IKxlConfig>(IID_IKxlConfig)->getEnvironment()).get(), nullptr);
  ASSERT_EQ(parse("<KXML><ADMIN><ADDSERVICE name=\"a\"><CONFIG><ENVIRONMENT><LOCALE/></ENVIRONMENT></CONFIG>"
                  "</ADDSERVICE></ADMIN></KXML>"),
            129);
  EXPECT_NE(VemRef<IKxlEnvironment>(command<IKxlAddService>(IID_IKxlAddService)->getEnvironment()).get(), nullptr);
}

// Commands written back parse again to the same text, and xmllint reads them.
TEST_F(CommandTest, WrittenCommandsParseAgainToTheSameText) {
  const char* const documents[] = {
      "<KXML><ADMIN><REMOVESERVICE name=\"a\"/></ADMIN></KXML>",
      "<KXML><ADMIN><REMOVESERVICE name=\"x &amp; &lt;y&gt; &quot;z&quot;\"/></ADMIN></KXML>",
      "<KXML><CONFIG type=\"bin\" ext=\"cfg\">text</CONFIG></KXML>",
      "<KXML><CONFIG type=\"bin\"/></KXML>",
      "<KXML><ADMIN><ADDSERVICE name=\"a\"><CONFIG type=\"bin\" ext=\"e\">x</CONFIG></ADDSERVICE></ADMIN></KXML>",
      "<KXML><ADMIN><CHANGESERVICE name=\"b\"><CONFIG type=\"bin\"/></CHANGESERVICE></ADMIN></KXML>",
  };
  for (const char* document : documents) {
    SCOPED_TRACE(document);
    ASSERT_EQ(parse(document), 1);
    const std::string first = written();
    EXPECT_TRUE(xmllintAccepts(first)) << first;
    const bool admin = std::string(document).find("<ADMIN>") != std::string::npos;
    const std::string again = admin ? "<KXML><ADMIN>" + first + "</ADMIN></KXML>" : "<KXML>" + first + "</KXML>";
    ASSERT_EQ(parse(again), 1) << again;
    EXPECT_EQ(written(), first);
  }
  ASSERT_EQ(parse("<KXML><ADMIN><REMOVESERVICE name=\"a\"/></ADMIN></KXML>"), 1);
  EXPECT_EQ(written(), "<REMOVESERVICE name=\"a\" />\r\n");
}

// ADDSERVICE takes the screen resolution into the context its MAP is read with;
// CHANGESERVICE does not.
TEST(ServiceCommandTest, AddServiceTakesTheScreenResolution) {
  VemRef<CFormatter> english = formatterFor("en", "US");
  CKxlParseContext context(english.get());
  const std::string body = "name=\"a\"><CONFIG><ENVIRONMENT><SCREEN dpi=\"120\"/></ENVIRONMENT><MAP/></CONFIG>";
  struct Probe : CKxlAddServiceElement {
    using CKxlAddServiceElement::CKxlAddServiceElement;
    double dpi() const { return m_context.getDpi(); }
  };
  struct ChangeProbe : CKxlChangeServiceElement {
    using CKxlChangeServiceElement::CKxlChangeServiceElement;
    double dpi() const { return m_context.getDpi(); }
  };
  VemRef<Probe> add;
  EXPECT_EQ(readElement("<ADDSERVICE " + body + "</ADDSERVICE>", &context, add), KXL_MAP_PROPERTIESNOTFOUND);
  EXPECT_EQ(add->dpi(), 120.0);
  VemRef<ChangeProbe> change;
  EXPECT_EQ(readElement("<CHANGESERVICE " + body + "</CHANGESERVICE>", &context, change), KXL_MAP_PROPERTIESNOTFOUND);
  EXPECT_EQ(change->dpi(), 96.0);
}

}  // namespace
