// Helpers of the symbol, value-class and renderer tests: reading a snippet through the
// symbol and renderer factories and writing the element back.
#pragma once
#include "ParserTestSupport.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlRendererElements.h"
#include "requestparser/IKxlSymbol.h"
#include "requestparser/KxlElementFactories.h"

class SymbolTestBase : public ::testing::Test {
 public:
  // The factory's result for the root of `xml`; `out` holds the symbol on success.
  int readSymbol(const std::string& xml, VemRef<IKxlSymbol>& out, const char* prefix = "") {
    ParsedXml parsed(xml);
    EXPECT_NE(parsed.root(), nullptr) << xml;
    IKxlSymbol* symbol = nullptr;
    int result = createSymbolElement(parsed.root(), symbol, CVemUString(prefix), &context);
    out = VemRef<IKxlSymbol>(symbol);
    return result;
  }
  int readRenderer(const std::string& xml, VemRef<IKxlRenderer>& out, const char* prefix = "") {
    ParsedXml parsed(xml);
    EXPECT_NE(parsed.root(), nullptr) << xml;
    IKxlRenderer* renderer = nullptr;
    int result = createRendererElement(parsed.root(), renderer, CVemUString(prefix), &context);
    out = VemRef<IKxlRenderer>(renderer);
    return result;
  }
  // Reads `xml` through `read`, writes it, checks the text with xmllint, reads the text
  // again and expects the same text; returns the first text.
  template <class T>
  std::string roundTrip(const std::string& xml, int (SymbolTestBase::*read)(const std::string&, VemRef<T>&,
                                                                            const char*),
                        const char* prefix = "") {
    VemRef<T> element;
    EXPECT_EQ((this->*read)(xml, element, prefix), 1) << xml;
    if (!element) return std::string();
    const std::string first = writtenKxl(element.get());
    EXPECT_TRUE(xmllintAccepts(first)) << first;
    VemRef<T> again;
    EXPECT_EQ((this->*read)(first, again, prefix), 1) << first;
    if (again) {
      EXPECT_EQ(writtenKxl(again.get()), first);
    }
    return first;
  }

 protected:
  WithCatalogSink messages;
  VemRef<CFormatter> english = formatterFor("en", "US");
  CKxlParseContext context{english.get()};
};

template <class T>
T* asInterface(IKxlObject* element, long id) {
  void* answer = element ? element->queryInterface(id) : nullptr;
  if (answer) element->release();  // the caller's holder keeps the element alive
  return static_cast<T*>(answer);
}

inline std::string utf8Value(CKxlValue* value) { return value && value->isValid() ? utf8(value->getString()) : "<unset>"; }
