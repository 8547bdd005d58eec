// Reading and writing the DATAFRAME element.
#include "requestparser/CKxlDataFrameElement.h"

#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

namespace {

// Replaces the element in `slot` by a new T read from `child`; 1 or the read's code.
template <class T>
int readInto(VemRef<T>& slot, const Node* child, const CKxlParseContext* context) {
  slot.reset(new T(context));
  if (!slot) return KXL_FAILURE;  // out of memory
  return slot->read(child);
}

}  // namespace

int CKxlDataFrameElement::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"id", m_id, KXL_TYPE_STRING);
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    int result = KXL_SUCCESS;
    if (tagIs(child, "FEATURECOORDSYS"))
      result = readInto(m_featureCoordSys, child, &m_context);
    else if (tagIs(child, "FILTERCOORDSYS"))
      result = readInto(m_filterCoordSys, child, &m_context);
    else if (tagIs(child, "ENVELOPE"))
      result = readInto(m_envelope, child, &m_context);
    else if (tagIs(child, "SCALE"))
      result = readInto(m_scale, child, &m_context);
    else if (tagIs(child, "LAYERLIST"))
      result = readInto(m_layerList, child, &m_context);
    if (result != KXL_SUCCESS) return result;
  }
  return KXL_SUCCESS;
}

void CKxlDataFrameElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<DATAFRAME");
  if (m_id.isValid()) appendKxlAttribute(out, u"id", m_id.getString());
  out.append(u">\r\n");
  if (m_envelope) m_envelope->appendKxl(out, formatter);
  if (m_featureCoordSys) m_featureCoordSys->appendKxl(out, formatter);
  if (m_filterCoordSys) m_filterCoordSys->appendKxl(out, formatter);
  if (m_scale) m_scale->appendKxl(out, formatter);
  if (m_layerList) m_layerList->appendKxl(out, formatter);
  out.append(u"</DATAFRAME>\r\n");
}
