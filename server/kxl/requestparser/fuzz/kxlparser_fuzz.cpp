// Fuzz target: arbitrary bytes handed to the request parser as 8-bit and as UTF-16
// request text; a command that parses is written back. fuzz/kxlparser.dict holds the
// language's tags and attributes for -dict=, and fuzz/corpus/kxlparser_fuzz/ one seed request
// per command, so that mutations reach the element readers.
#include <xercesc/util/PlatformUtils.hpp>

#include <cstddef>
#include <cstdint>

#include "corekit/VemRef.h"
#include "requestparser/IKxlParser.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  xercesc::XMLPlatformUtils::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static IKxlParser* parser = createKxlParser();
  if (!parser || size > (1u << 20)) return 0;
  // The empty input is also handed in; it has no first byte to read.
  parser->setAllowRequestOutput(size > 0 ? data[0] & 1 : 0);
  if (parser->parse(CVemString::fromBytes(reinterpret_cast<const char*>(data), static_cast<int>(size))) == 1) {
    VemRef<IKxlObject> command(parser->getCommand());
    CVemUString out;
    command->appendKxl(out, nullptr);
  }
  CVemUString wide(reinterpret_cast<const UChar*>(data), static_cast<long>(size / 2));
  if (parser->parse(wide) == 1) {
    VemRef<IKxlObject> command(parser->getCommand());
    CVemUString out;
    command->appendKxl(out, nullptr);
  }
  return 0;
}
