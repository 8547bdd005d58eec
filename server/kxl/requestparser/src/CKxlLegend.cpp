// CKxlLegend and CKxlLegendLayer: reading LEGEND with its 25 settings and its legend
// layers, and writing it back as it was read.
#include "requestparser/CKxlLegend.h"

#include "KxlElementLists.h"
#include "KxlValueChecks.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

namespace {

// The attributes in the order of reading and of the getters.
const struct {
  const UChar* name;
  long type;
} kAttributes[CKxlLegend::kAttributeCount] = {
    {u"title", KXL_TYPE_STRING},
    {u"font", KXL_TYPE_STRING},
    {u"width", KXL_TYPE_INT},
    {u"height", KXL_TYPE_INT},
    {u"autoextend", KXL_TYPE_BOOL},
    {u"display", KXL_TYPE_BOOL},
    {u"backgroundcolor", KXL_TYPE_COLOR},
    {u"transcolor", KXL_TYPE_COLOR},
    {u"cellspacing", KXL_TYPE_INT},
    {u"reverseorder", KXL_TYPE_BOOL},
    {u"cansplit", KXL_TYPE_BOOL},
    {u"splittext", KXL_TYPE_STRING},
    {u"columns", KXL_TYPE_INT},
    {u"swatchwidth", KXL_TYPE_INT},
    {u"swatchheight", KXL_TYPE_INT},
    {u"titlefontsize", KXL_TYPE_INT},
    {u"layerfontsize", KXL_TYPE_INT},
    {u"valuefontsize", KXL_TYPE_INT},
    {u"titlefontcolor", KXL_TYPE_COLOR},
    {u"layerfontcolor", KXL_TYPE_COLOR},
    {u"valuefontcolor", KXL_TYPE_COLOR},
    {u"titlefontstyle", KXL_TYPE_STRING},
    {u"layerfontstyle", KXL_TYPE_STRING},
    {u"valuefontstyle", KXL_TYPE_STRING},
    {u"antialiasing", KXL_TYPE_BOOL},
};

}  // namespace

int CKxlLegendLayer::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"id", m_id, KXL_TYPE_STRING);
  return m_id.isValid() ? KXL_SUCCESS : KXL_LEGENDLAYER_IDNOTFOUND;
}

void CKxlLegendLayer::appendKxl(CVemUString& out, CFormatter*) {
  out.append(u"<LAYER");
  appendKxlAttribute(out, u"id", m_id.getString());
  out.append(u"/>\r\n");
}

int CKxlLegend::read(const Node* element) {
  m_document = copyToOwnDocument(element);
  m_element = m_document ? m_document->getDocumentElement() : nullptr;
  if (!m_element) return KXL_FAILURE;
  storeTagName(element);
  // Every integer of LEGEND is a size in pixels or points or a number of columns, and the
  // legend image is drawn at its width and height (the third and fourth attributes).
  for (int i = 0; i < kAttributeCount; ++i) {
    readAttribute(element, kAttributes[i].name, m_values[i], kAttributes[i].type);
    if (kAttributes[i].type == KXL_TYPE_INT && !kxl::countAllowed(m_values[i], kxl::kSymbolSizeRange))
      return KXL_FAILURE;
  }
  if (!kxl::imageAreaAllowed(m_values[2], m_values[3])) return KXL_FAILURE;
  CVemUString text(u' ');
  appendNode(text, element);
  m_text.setString(text);

  const Node* layers = nullptr;
  if (!findChildElement(element, "LAYERS", layers)) return KXL_SUCCESS;
  m_layers.reset(new CVemObjectList);
  if (!m_layers) return KXL_FAILURE;  // out of memory
  for (const Node* node = layers->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    if (!tagIs(child, "LAYER")) continue;
    const int result = readIntoList(VemRef<CKxlLegendLayer>(new CKxlLegendLayer(&m_context)), child, m_layers.get());
    if (result != KXL_SUCCESS) return result;
  }
  return KXL_SUCCESS;
}

void CKxlLegend::appendKxl(CVemUString& out, CFormatter*) {
  out.append(m_text.getString());
  out.append(u"\r\n");
}
