// CKxlDraw and CKxlSeparateLayer: reading and writing DRAW and its SEPARATELAYERs.
#include "requestparser/CKxlDraw.h"

#include "KxlElementLists.h"
#include "KxlValueChecks.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

int CKxlSeparateLayer::read(const Node* element) {
  readAttribute(element, u"id", m_id, KXL_TYPE_STRING);
  if (!m_id.isValid()) return KXL_SEPARATELAYER_IDNOTFOUND;
  // The layer is drawn as an image of its own of this size.
  readAttribute(element, u"width", m_width, KXL_TYPE_DOUBLE);
  if (!m_width.isValid() || !kxl::sizeAllowed(m_width, kxl::kImageSideRange)) return KXL_SEPARATELAYER_WIDTHNOTFOUND;
  readAttribute(element, u"height", m_height, KXL_TYPE_DOUBLE);
  if (!m_height.isValid() || !kxl::sizeAllowed(m_height, kxl::kImageSideRange)) return KXL_SEPARATELAYER_HEIGHTNOTFOUND;
  storeTagName(element);
  return kxl::imageAreaAllowed(m_width, m_height) ? KXL_SUCCESS : KXL_FAILURE;
}

void CKxlSeparateLayer::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<SEPARATELAYER");
  appendKxlAttribute(out, u"id", m_id.getText(formatter));
  appendKxlAttribute(out, u"width", m_width.getText(formatter));
  appendKxlAttribute(out, u"height", m_height.getText(formatter));
  out.append(u" />\r\n");
}

int CKxlDraw::read(const Node* element) {
  readAttribute(element, u"map", m_map, KXL_TYPE_BOOL);
  if (!m_map.isValid()) return KXL_DRAW_MAPNOTFOUND;
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    if (!tagIs(child, "SEPARATELAYER")) continue;
    if (!m_separateLayers) m_separateLayers.reset(new CVemObjectList);
    if (!m_separateLayers) return KXL_FAILURE;  // out of memory
    const int result =
        readIntoList(VemRef<CKxlSeparateLayer>(new CKxlSeparateLayer(&m_context)), child, m_separateLayers.get());
    if (result != KXL_SUCCESS) return result;
  }
  storeTagName(element);
  return KXL_SUCCESS;
}

void CKxlDraw::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<DRAW");
  appendKxlAttribute(out, u"map", m_map.getText(formatter));
  if (!m_separateLayers) {
    out.append(u" />\r\n");
    return;
  }
  out.append(u" >\r\n");
  appendKxlList(out, m_separateLayers.get(), formatter);
  out.append(u"</DRAW>\r\n");
}
