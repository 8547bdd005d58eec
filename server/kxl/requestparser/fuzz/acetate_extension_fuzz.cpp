// Fuzz target: a document read as an acetate OBJECT and as a layer EXTENSION, each
// written back, and the stored queries' shape field marked.
#include <xercesc/framework/MemBufInputSource.hpp>
#include <xercesc/parsers/XercesDOMParser.hpp>
#include <xercesc/util/PlatformUtils.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "corekit/CFormatter.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlStoredQueryExtension.h"
#include "requestparser/KxlElementFactories.h"

namespace {

CFormatter* formatter() {
  static CFormatter* english = new CFormatter(CVemUString("en"), CVemUString("US"), CVemUString(""));
  return english;
}

void readAndWrite(int result, IKxlObject* element) {
  VemRef<IKxlObject> held(element);
  (void)result;
  if (!held) return;
  CVemUString text;
  held->appendKxl(text, nullptr);
  VemRef<IKxlStoredQueryExtension> stored =
      VemRef<IKxlStoredQueryExtension>::query(held.get(), IID_IKxlStoredQueryExtension);
  if (stored) stored->replaceShapeField(CVemUString("SHAPE"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool initialised = (xercesc::XMLPlatformUtils::Initialize(), true);
  (void)initialised;
  if (size < 1) return 0;
  // The first byte chooses the request version and whether field names are qualified.
  CKxlParseContext context(formatter());
  context.setVersion((data[0] & 1) ? u"1.1" : u"1.0", -1);
  const CVemUString qualifier((data[0] & 2) ? "t" : "");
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

  IKxlObject* object = nullptr;
  const int objectResult = createAcetateObjectElement(root, &context, object);
  readAndWrite(objectResult, object);
  IKxlObject* extension = nullptr;
  const int extensionResult = createLayerExtensionElement(root, qualifier, &context, extension);
  readAndWrite(extensionResult, extension);
  return 0;
}
