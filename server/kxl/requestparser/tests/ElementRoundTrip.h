// Fixtures for the element tests: an English parse context with the recording sink, and
// reading an element, writing it, checking the text with xmllint and reading the text
// again to the same text.
#pragma once
#include "ParserTestSupport.h"
#include "corekit/VemRef.h"

// The recording sink over the compiled bundles and an English parse context for the length of
// a test.
class KxlContextTest : public ::testing::Test {
 protected:
  WithRecordingSink messages{icu::Locale::getDefault()};
  VemRef<CFormatter> english = formatterFor("en", "US");
  CKxlParseContext context{english.get()};
};

class ElementRoundTripTest : public KxlContextTest {
 public:
  // Reads `xml` as a new T over the context (extra constructor arguments after it).
  template <class T, class... Args>
  std::string roundTrip(const std::string& xml, Args... args) {
    return expectRoundTrip<T>(
        xml, [&](const std::string& text, VemRef<T>& out) { return readElement(text, &context, out, args...); });
  }

  // The result of reading `xml` as a new T.
  template <class T, class... Args>
  int readResult(const std::string& xml, Args... args) {
    VemRef<T> element;
    return readElement(xml, &context, element, args...);
  }
};
