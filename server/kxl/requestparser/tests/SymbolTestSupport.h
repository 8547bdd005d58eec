// Helpers of the symbol, value-class and renderer tests: reading a snippet through the
// symbol and renderer factories and writing the element back.
#pragma once
#include "ElementRoundTrip.h"
#include "ParserTestSupport.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlRendererElements.h"
#include "requestparser/IKxlSymbol.h"
#include "requestparser/KxlElementFactories.h"

class SymbolTestBase : public KxlContextTest {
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
  // The round trip (expectRoundTrip) through `read` with `prefix`.
  template <class T>
  std::string roundTrip(const std::string& xml,
                        int (SymbolTestBase::*read)(const std::string&, VemRef<T>&, const char*),
                        const char* prefix = "") {
    return expectRoundTrip<T>(
        xml, [&](const std::string& text, VemRef<T>& out) { return (this->*read)(text, out, prefix); });
  }
};

template <class T>
T* asInterface(IKxlObject* element, long id) {
  void* answer = element ? element->queryInterface(id) : nullptr;
  if (answer) element->release();  // the caller's holder keeps the element alive
  return static_cast<T*>(answer);
}

inline std::string utf8Value(CKxlValue* value) {
  return value && value->isValid() ? utf8(value->getString()) : "<unset>";
}
