// Reading and writing the ADDRESS element; its GCTAG children come from their factory.
#include "requestparser/CKxlAddressElement.h"

#include "KxlHeldOut.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

int CKxlAddressElement::read(const Node* element) {
  storeTagName(element);
  if (!m_tags) return KXL_FAILURE;  // out of memory
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    if (!tagIs(child, "GCTAG")) continue;
    VemRef<IKxlObject> tag;
    const int result = createGcTagElement(child, &m_context, heldOut(tag));
    if (result == KXL_SUCCESS) m_tags->add(tag.get());
    if (result != KXL_SUCCESS) return result;
  }
  return m_tags->isEmpty() ? KXL_ADDRESS_GCTAGNOTFOUND : KXL_SUCCESS;
}

void CKxlAddressElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<ADDRESS>\r\n");
  for (CVemPosition* pos = m_tags ? m_tags->getHeadPosition() : nullptr; pos;) {
    VemRef<IVemObject> object(m_tags->getNext(pos));
    static_cast<IKxlObject*>(object.get())->appendKxl(out, formatter);
  }
  out.append(u"</ADDRESS>\r\n");
}
