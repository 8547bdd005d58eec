// A fixture for the request command tests: a parser, the request wrapped in a version
// 1.1 KXML document, the held command, and the written command read again through the
// parser to the same text.
#pragma once
#include <string>

#include "ParserTestSupport.h"
#include "corekit/VemRef.h"
#include "requestparser/IKxlParser.h"

// `text` as the value of an attribute in single quotes that the XML reader gives back unchanged:
// markup characters, line breaks and tabs as references.
inline std::string singleQuotedAttributeValue(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '\'':
        out += "&apos;";
        break;
      case '\n':
        out += "&#10;";
        break;
      case '\t':
        out += "&#9;";
        break;
      case '\r':
        out += "&#13;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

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
