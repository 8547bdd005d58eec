// Fuzz target: a document read as a renderer and as a symbol, each written back plainly,
// for a resolution without images, and after its field prefixes are removed.
#include "FuzzSupport.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlRendererElements.h"
#include "requestparser/KxlElementFactories.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  // The first byte chooses the field prefix and the resolution written for.
  CKxlParseContext context(fuzzFormatter());
  const CVemUString prefix((data[0] & 1) ? "t" : "");
  const double resolution = (data[0] & 2) ? 300.0 : 0.0;
  const FuzzDocument document(data + 1, size - 1);
  const kxl::Node* root = document.root();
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
