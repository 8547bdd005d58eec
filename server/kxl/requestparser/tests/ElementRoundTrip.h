// A fixture for the element tests: an English parse context, the catalogue sink, and
// reading an element, writing it, checking the text with xmllint and reading the text
// again to the same text.
#pragma once
#include "ParserTestSupport.h"
#include "corekit/VemRef.h"

class ElementRoundTripTest : public ::testing::Test {
 public:
  template <class T, class... Args>
  std::string roundTrip(const std::string& xml, Args... args) {
    VemRef<T> element;
    EXPECT_EQ(readElement(xml, &context, element, args...), 1) << xml;
    if (!element) return std::string();
    const std::string first = writtenKxl(element.get());
    EXPECT_TRUE(xmllintAccepts(first)) << first;
    VemRef<T> again;
    EXPECT_EQ(readElement(first, &context, again, args...), 1) << first;
    if (again) {
      EXPECT_EQ(writtenKxl(again.get()), first);
    }
    return first;
  }

  // The result of reading `xml` as a new T.
  template <class T, class... Args>
  int readResult(const std::string& xml, Args... args) {
    VemRef<T> element;
    return readElement(xml, &context, element, args...);
  }

 protected:
  WithCatalogSink messages;
  VemRef<CFormatter> english = formatterFor("en", "US");
  CKxlParseContext context{english.get()};
};
