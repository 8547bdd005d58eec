// Fuzz target: a document read as a WORKSPACES list, whose workspaces keep copies of their
// nodes in one shared document; each copy must write back to the text its workspace keeps.
#include <cstdlib>

#include "FuzzSupport.h"
#include "corekit/CVemObjectList.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlWorkspaceElement.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzDocument document(data, size);
  const kxl::Node* root = document.root();
  if (!root) return 0;
  CKxlParseContext context(fuzzFormatter());
  VemRef<CVemObjectList> list(new CVemObjectList);
  if (!list) return 0;
  readWorkspaceList(root, &context, list.get());
  for (CVemPosition* pos = list->getHeadPosition(); pos;) {
    VemRef<IVemObject> object(list->getNext(pos));
    auto* workspace = static_cast<CKxlWorkspaceElement*>(static_cast<IKxlObject*>(object.get()));
    CVemUString copied(u" ");
    appendDomNode(copied, workspace->getElementNode());
    // The copy holds what the request's node held, or the data-source library reads another
    // workspace than the request named.
    if (copied != workspace->getElementText().getString()) std::abort();
  }
  return 0;
}
