// kxlcheck [--max-request-size=BYTES] FILE: parses a KXML file as a service parses a request
// (default locale, request output allowed, separators by the document's version, the
// parser's default request size limit unless one is given) and prints "result N"; on a
// failure the message key and the error text, on success the command written back.
// Exits 0 when the result is 1, 1 otherwise (2 for a usage error).
#include <xercesc/util/PlatformUtils.hpp>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// The size the option gives; false when the text is not a whole unsigned number.
bool readSizeOption(const char* text, size_t& size) {
  if (!std::isdigit(static_cast<unsigned char>(*text))) return false;
  errno = 0;
  char* end = nullptr;
  const unsigned long long value = std::strtoull(text, &end, 10);
  if (errno == ERANGE || *end || value > SIZE_MAX) return false;
  size = static_cast<size_t>(value);
  return true;
}

int check(const char* path, size_t maxRequestSize) {
  std::string text;
  if (!readFile(path, text)) {
    std::cerr << "kxlcheck: cannot read " << path << "\n";
    return 2;
  }
  if (text.size() > static_cast<size_t>(INT_MAX)) {
    std::cerr << "kxlcheck: " << path << " is larger than any request text\n";
    return 2;
  }
  VemRef<IKxlParser> parser(createKxlParser());
  if (!parser) {
    std::cerr << "kxlcheck: no parser\n";
    return 2;
  }
  parser->setAllowRequestOutput(1);
  parser->resetLocale();
  parser->setMaxRequestSize(maxRequestSize);
  // Every byte of the file, NULs too, as a request would carry them.
  const int result = parser->parse(CVemString::fromBytes(text.data(), static_cast<int>(text.size())));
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
  const char* const sizeOption = "--max-request-size=";
  size_t maxRequestSize = kxl::kDefaultMaxRequestSize;
  const bool sized = argc == 3 && std::strncmp(argv[1], sizeOption, std::strlen(sizeOption)) == 0;
  if ((argc != 2 && !sized) || (sized && !readSizeOption(argv[1] + std::strlen(sizeOption), maxRequestSize))) {
    std::cerr << "usage: kxlcheck [--max-request-size=BYTES] FILE\n";
    return 2;
  }
  {
    // The frameworks keep a reference of their own to the sink.
    VemRef<CatalogSink> sink(new CatalogSink);
    VemFrameworksInit(sink.get());
  }
  xercesc::XMLPlatformUtils::Initialize();
  int status = check(argv[argc - 1], maxRequestSize);
  xercesc::XMLPlatformUtils::Terminate();
  VemFrameworksFree();
  return status;
}
