// A fixture for the request command tests: a parser, the request wrapped in a version
// 1.1 KXML document, the held command, and the written command read again through the
// parser to the same text.
#pragma once
#include "ParserTestSupport.h"
#include "corekit/VemRef.h"
#include "requestparser/IKxlParser.h"

class RequestTest : public ::testing::Test {
 protected:
  static std::string request(const std::string& command) {
    return "<KXML version=\"1.1\"><REQUEST>" + command + "</REQUEST></KXML>";
  }
  int parse(const std::string& command) { return parser->parse(CVemString(request(command).c_str())); }
  template <class T>
  VemRef<T> command(long id) {
    VemRef<IKxlObject> held(parser->getCommand());
    return VemRef<T>(held ? static_cast<T*>(held->queryInterface(id)) : nullptr);
  }
  std::string written() { return writtenKxl(VemRef<IKxlObject>(parser->getCommand()).get()); }

  // Parses the command, writes it, checks the text with xmllint, parses the text again
  // and expects the same text; returns the first text.
  std::string roundTrip(const std::string& command) {
    EXPECT_EQ(parse(command), 1) << command;
    const std::string first = written();
    EXPECT_TRUE(xmllintAccepts(request(first))) << first;
    EXPECT_EQ(parse(first), 1) << first;
    EXPECT_EQ(written(), first);
    return first;
  }

  WithRecordingSink messages{icu::Locale::getDefault()};
  VemRef<IKxlParser> parser{createKxlParser()};
};
