// Reading and writing the BUFFER element; its TARGETLAYER comes from the layer factory.
#include "requestparser/CKxlBufferElement.h"

#include "KxlHeldOut.h"
#include "KxlNestingGuard.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

int CKxlBufferElement::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"distance", m_distance, KXL_TYPE_DOUBLE);
  if (!m_distance.isValid()) return KXL_BUFFER_DISTANCENOTFOUND;
  // Every way a query can hold a query (a query's buffer with its query, a filter's
  // buffer with its spatial query, a target layer's query) passes through BUFFER, so
  // counting buffers bounds them all.
  const KxlNestingGuard<CKxlBufferElement> nesting;
  if (nesting.tooDeep()) return KXL_FAILURE;
  readAttribute(element, u"smoothedges", m_smoothEdges, KXL_TYPE_DOUBLE);
  readAttribute(element, u"bufferunits", m_bufferUnits, KXL_TYPE_STRING);
  readAttribute(element, u"project", m_project, KXL_TYPE_BOOL);
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    int result = KXL_SUCCESS;
    if (!m_targetLayer && tagIs(child, "TARGETLAYER")) {
      // A target layer: its dataset is optional and it is written as TARGETLAYER.
      result = createLayerElement(child, 1, 1, &m_context, heldOut(m_targetLayer));
      if (!m_targetLayer && result == KXL_SUCCESS) result = KXL_FAILURE;
    } else if (!m_query && (tagIs(child, "QUERY") || tagIs(child, "SPATIALQUERY"))) {
      m_query.reset(new CKxlQueryElement(&m_context));
      result = m_query ? m_query->read(child) : KXL_FAILURE;
    }
    if (result != KXL_SUCCESS) return result;
  }
  return KXL_SUCCESS;
}

void CKxlBufferElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<BUFFER");
  if (m_smoothEdges.isValid()) appendKxlAttribute(out, u"smoothedges", m_smoothEdges.getText(formatter));
  if (m_distance.isValid()) appendKxlAttribute(out, u"distance", m_distance.getText(formatter));
  if (m_bufferUnits.isValid()) appendKxlAttribute(out, u"bufferunits", m_bufferUnits.getString());
  if (m_project.isValid()) appendKxlAttribute(out, u"project", m_project.getText(formatter));
  out.append(u">\r\n");
  if (m_targetLayer) m_targetLayer->appendKxl(out, formatter);
  if (m_query) m_query->appendKxl(out, formatter);
  out.append(u"</BUFFER>\r\n");
}
