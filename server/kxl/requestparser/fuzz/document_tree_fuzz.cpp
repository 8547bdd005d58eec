// Fuzz target: a document read into the compact tree, written back as XML and read again gives
// the same text, and the DOM copy made of it writes the same text as the tree.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "requestparser/KxlDomUtils.h"

namespace {

std::string utf8Of(const CVemUString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const FuzzDocument document(data, size);
  if (!document.root()) return 0;
  CVemUString written;
  appendNode(written, document.root());
  const std::string text = utf8Of(written);
  // What the tree writes is XML that reads back to the same tree.
  const std::unique_ptr<kxl::Document> again = kxl::readDocument(text.data(), text.size());
  if (!again) std::abort();
  CVemUString rewritten;
  appendNode(rewritten, again->getDocumentElement());
  if (rewritten != written) std::abort();
  // The DOM copy handed to the data sources holds the same.
  DomDocumentPtr copy = copyToOwnDocument(document.root());
  if (!copy || !copy->getDocumentElement()) std::abort();
  CVemUString copied;
  appendDomNode(copied, copy->getDocumentElement());
  if (copied != written) std::abort();
  return 0;
}
