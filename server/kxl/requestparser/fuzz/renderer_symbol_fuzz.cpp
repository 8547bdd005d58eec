// Fuzz target: a document read as a renderer and as a symbol, each written back plainly,
// for a resolution without images, and after its field prefixes are removed.
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "corekit/CFormatter.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlRendererElements.h"
#include "requestparser/KxlElementFactories.h"

namespace {

CFormatter* formatter() {
  static CFormatter* english = new CFormatter(CVemUString("en"), CVemUString("US"), CVemUString(""));
  return english;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool initialised = (xercesc::XMLPlatformUtils::Initialize(), true);
  (void)initialised;
  if (size < 1) return 0;
  // The first byte chooses the field prefix and the resolution written for.
  CKxlParseContext context(formatter());
  const CVemUString prefix((data[0] & 1) ? "t" : "");
  const double resolution = (data[0] & 2) ? 300.0 : 0.0;
  ++data;
  --size;

  auto parser = std::make_unique<xercesc::XercesDOMParser>();
  parser->setLoadExternalDTD(false);
  parser->setDisableDefaultEntityResolution(true);
  parser->setValidationScheme(xercesc::XercesDOMParser::Val_Never);
  xercesc::MemBufInputSource input(data, size, "fuzz");
  try {
    parser->parse(input);
  } catch (...) {
    return 0;
  }
  const xercesc::DOMDocument* document = parser->getDocument();
  const xercesc::DOMElement* root = document ? document->getDocumentElement() : nullptr;
  if (!root) return 0;

  IKxlRenderer* renderer = nullptr;
  createRendererElement(root, renderer, prefix, &context);
  if (VemRef<IKxlRenderer> held{renderer}) {
    CVemUString text;
    held->appendKxl(text, nullptr);
    held->appendKxlForResolution(text, resolution, 0, nullptr);
    held->stripFieldPrefix();
    held->appendKxl(text, nullptr);
  }
  IKxlSymbol* symbol = nullptr;
  createSymbolElement(root, symbol, prefix, &context);
  if (VemRef<IKxlSymbol> held{symbol}) {
    CVemUString text;
    held->toString2(text, 0, nullptr);
    held->unqualifyFieldNames();
    held->appendKxl(text, nullptr);
  }
  return 0;
}
