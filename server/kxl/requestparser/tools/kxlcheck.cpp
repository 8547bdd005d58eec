// kxlcheck FILE: parses a KXML file as a service parses a request (default locale,
// request output allowed, separators by the document's version) and prints "result N";
// on a failure the message key and the error text, on success the command written back.
// Exits 0 when the result is 1, 1 otherwise (2 for a usage error).
#include <xercesc/util/PlatformUtils.hpp>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "corekit/CVemString.h"
#include "corekit/IVemErrorHandler.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemMessageCatalog.h"
#include "corekit/VemRef.h"
#include "requestparser/IKxlParser.h"

namespace {

// Message texts from the compiled bundles; nothing is logged.
class CatalogSink : public IVemErrorHandler {
  VEM_REFCOUNT_IMPL
 public:
  CatalogSink() : m_catalog(vemora_messageDirectory()) {}
  void* queryInterface(long id) override {
    if (id != IID_IVemObject && id != IID_IVemErrorHandler) return nullptr;
    addRef();
    return this;
  }
  IVemObject* clone() const override { return nullptr; }
  void printMsg(int, const char*, const char*, const icu::Formattable*, const icu::Formattable*,
                const icu::Formattable*) override {}
  void printMsg(int, const CVemUString&) override {}
  void sendMsg(const char*, const char*, const icu::Formattable*, const icu::Formattable*,
               const icu::Formattable*) override {}
  void sendWarning(const char*, const char*, const icu::Formattable*, const icu::Formattable*,
                   const icu::Formattable*) override {}
  int getMsg(CVemUString& out, const char* bundle, const char* key, const icu::Formattable* a0,
             const icu::Formattable* a1, const icu::Formattable* a2) override {
    m_catalog.format(out, bundle, key, a0, a1, a2);
    return 1;
  }

 private:
  ~CatalogSink() override = default;
  VemMessageCatalog m_catalog;
};

std::string utf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// The request text as a service receives it: the file's bytes.
bool readFile(const char* path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  text = bytes.str();
  return true;
}

int check(const char* path) {
  std::string text;
  if (!readFile(path, text)) {
    std::cerr << "kxlcheck: cannot read " << path << "\n";
    return 2;
  }
  VemRef<IKxlParser> parser(createKxlParser());
  if (!parser) {
    std::cerr << "kxlcheck: no parser\n";
    return 2;
  }
  parser->setAllowRequestOutput(1);
  parser->resetLocale();
  const int result = parser->parse(CVemString(text.c_str(), static_cast<int>(text.size())));
  std::cout << "result " << result << "\n";
  if (result != 1) {
    std::cout << "key " << static_cast<const char*>(parser->getErrorKey()) << "\n"
              << utf8(parser->getErrorText()) << "\n";
    return 1;
  }
  VemRef<IKxlObject> command(parser->getCommand());
  CVemUString written;
  command->appendKxl(written, nullptr);
  std::cout << utf8(written);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: kxlcheck FILE\n";
    return 2;
  }
  {
    // The frameworks keep a reference of their own to the sink.
    VemRef<CatalogSink> sink(new CatalogSink);
    VemFrameworksInit(sink.get());
  }
  xercesc::XMLPlatformUtils::Initialize();
  int status = check(argv[1]);
  xercesc::XMLPlatformUtils::Terminate();
  VemFrameworksFree();
  return status;
}
