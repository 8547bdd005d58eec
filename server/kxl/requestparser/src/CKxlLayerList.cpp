// CKxlLayerList and CKxlLayerDef: reading and writing LAYERLIST and its LAYERDEFs.
#include "requestparser/CKxlLayerList.h"

#include "KxlElementLists.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

namespace {

bool isRendererTag(const Node* element) {
  static const char* const kTags[] = {"SIMPLERENDERER",   "GROUPRENDERER",       "SCALEDEPENDENTRENDERER",
                                      "VALUEMAPRENDERER", "SIMPLELABELRENDERER", "VALUEMAPLABELRENDERER"};
  for (const char* tag : kTags)
    if (tagIs(element, tag)) return true;
  return false;
}

}  // namespace

int CKxlLayerDef::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"name", m_name, KXL_TYPE_STRING);
  readAttribute(element, u"id", m_id, KXL_TYPE_STRING);
  if (!m_name.isValid() && !m_id.isValid()) return KXL_LAYERDEF_NAMEIDNOTFOUND;
  readAttribute(element, u"type", m_type, KXL_TYPE_STRING);
  readAttribute(element, u"visible", m_visible, KXL_TYPE_BOOL);
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    int result = KXL_SUCCESS;
    if (!m_query && (tagIs(child, "QUERY") || tagIs(child, "SPATIALQUERY"))) {
      IKxlObject* query = nullptr;
      result = createQueryElement(child, CVemUString(), &m_context, query);
      m_query.reset(query);
    } else if (!m_renderer && isRendererTag(child)) {
      IKxlObject* renderer = nullptr;
      result = createRendererElement(child, renderer, CVemUString(), &m_context);
      m_renderer.reset(renderer);
    }
    if (result != KXL_SUCCESS) return result;
  }
  return KXL_SUCCESS;
}

// The attribute order written (name, type, id, visible) is not the order of reading.
void CKxlLayerDef::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<LAYERDEF");
  if (m_name.isValid()) appendKxlAttribute(out, u"name", m_name.getString());
  if (m_type.isValid()) appendKxlAttribute(out, u"type", m_type.getString());
  if (m_id.isValid()) appendKxlAttribute(out, u"id", m_id.getString());
  if (m_visible.isValid()) appendKxlAttribute(out, u"visible", m_visible.getText(formatter));
  if (!m_query && !m_renderer) {
    out.append(u"/>\r\n");
    return;
  }
  out.append(u">\r\n");
  if (m_query) m_query->appendKxl(out, formatter);
  if (m_renderer) m_renderer->appendKxl(out, formatter);
  out.append(u"</LAYERDEF>\r\n");
}

int CKxlLayerList::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"order", m_order, KXL_TYPE_BOOL);
  readAttribute(element, u"nodefault", m_noDefault, KXL_TYPE_BOOL);
  readAttribute(element, u"dynamicfirst", m_dynamicFirst, KXL_TYPE_BOOL);
  if (!m_layerDefs) return KXL_FAILURE;  // out of memory
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    if (!tagIs(child, "LAYERDEF")) continue;
    const int result = readIntoList(VemRef<CKxlLayerDef>(new CKxlLayerDef(&m_context)), child, m_layerDefs.get());
    if (result != KXL_SUCCESS) return result;
  }
  return KXL_SUCCESS;
}

void CKxlLayerList::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<LAYERLIST");
  // Each attribute is followed by a blank of its own, as the service has always written it.
  const struct {
    const UChar* name;
    CKxlValue& value;
  } attributes[] = {{u"order", m_order}, {u"nodefault", m_noDefault}, {u"dynamicfirst", m_dynamicFirst}};
  for (const auto& attribute : attributes) {
    if (!attribute.value.isValid()) continue;
    appendKxlAttribute(out, attribute.name, attribute.value.getText(formatter));
    out.append(u' ');
  }
  out.append(u">\r\n");
  appendKxlList(out, m_layerDefs.get(), formatter);
  out.append(u"</LAYERLIST>\r\n");
}
