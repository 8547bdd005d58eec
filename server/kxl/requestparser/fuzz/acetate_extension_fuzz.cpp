// Fuzz target: a document read as an acetate OBJECT and as a layer EXTENSION, each
// written back, and the stored queries' shape field marked.
#include "FuzzSupport.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlStoredQueryExtension.h"
#include "requestparser/KxlElementFactories.h"

namespace {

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
  if (size < 1) return 0;
  // The first byte chooses the request version and whether field names are qualified.
  CKxlParseContext context(fuzzFormatter());
  context.setVersion((data[0] & 1) ? u"1.1" : u"1.0", -1);
  const CVemUString qualifier((data[0] & 2) ? "t" : "");
  const FuzzDocument document(data + 1, size - 1);
  const kxl::Node* root = document.root();
  if (!root) return 0;

  IKxlObject* object = nullptr;
  const int objectResult = createAcetateObjectElement(root, &context, object);
  readAndWrite(objectResult, object);
  IKxlObject* extension = nullptr;
  const int extensionResult = createLayerExtensionElement(root, qualifier, &context, extension);
  readAndWrite(extensionResult, extension);
  return 0;
}
