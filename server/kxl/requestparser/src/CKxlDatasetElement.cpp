// Reading and writing the DATASET and PARTITION elements.
#include "requestparser/CKxlDatasetElement.h"

#include "KxlElementLists.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

int CKxlPartitionElement::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"name", m_name, KXL_TYPE_STRING);
  if (!m_name.isValid()) return KXL_PARTITION_NAMENOTFOUND;
  const Node* envelope = nullptr;
  if (!findChildElement(element, "ENVELOPE", envelope)) return KXL_PARTITION_ENVELOPENOTFOUND;
  m_envelope.reset(new CKxlEnvelopeElement(&m_context));
  if (!m_envelope) return KXL_FAILURE;  // out of memory
  return m_envelope->read(static_cast<const Node*>(envelope));
}

void CKxlPartitionElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<PARTITION");
  appendKxlAttribute(out, u"name", m_name.getString());
  out.append(u">\r\n");
  if (m_envelope) m_envelope->appendKxl(out, formatter);
  out.append(u"</PARTITION>\r\n");
}

int CKxlDatasetElement::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"fromlayer", m_fromLayer, KXL_TYPE_STRING);
  if (!m_fromLayer.isValid()) {
    readAttribute(element, u"name", m_name, KXL_TYPE_STRING);
    readAttribute(element, u"type", m_type, KXL_TYPE_STRING);
    readAttribute(element, u"workspace", m_workspace, KXL_TYPE_STRING);
    if (!m_workspace.isValid()) return KXL_DATASET_WORKSPACENOTFOUND;
  }
  readAttribute(element, u"description", m_description, KXL_TYPE_STRING);
  readAttribute(element, u"showcolormaplegend", m_showColorMapLegend, KXL_TYPE_BOOL);
  if (!m_partitions) return KXL_FAILURE;  // out of memory
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    if (!tagIs(child, "PARTITION")) continue;
    const int result =
        readIntoList(VemRef<CKxlPartitionElement>(new CKxlPartitionElement(&m_context)), child, m_partitions.get());
    if (result != KXL_SUCCESS) return result;
  }
  return KXL_SUCCESS;
}

void CKxlDatasetElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<DATASET");
  if (m_fromLayer.isValid()) {
    appendKxlAttribute(out, u"fromlayer", m_fromLayer.getString());
  } else {
    appendKxlAttribute(out, u"name", m_name.getString());
    appendKxlAttribute(out, u"type", m_type.getString());
    appendKxlAttribute(out, u"workspace", m_workspace.getString());
  }
  if (m_description.isValid()) appendKxlAttribute(out, u"description", m_description.getString());
  if (m_showColorMapLegend.isValid())
    appendKxlAttribute(out, u"showcolormaplegend", m_showColorMapLegend.getText(formatter));
  out.append(u" >\r\n");
  appendKxlList(out, m_partitions.get(), formatter);
  out.append(u"</DATASET>\r\n");
}
