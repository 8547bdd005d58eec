// Reading and writing the MAP element, and createMapElement.
#include "requestparser/CKxlMapElement.h"

#include <set>
#include <string>
#include <utility>

#include "KxlElementLists.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlLayerElement.h"
#include "requestparser/CKxlWorkspaceElement.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

namespace {

// A layer id as CKxlValue::equals compares it: its type and, when set, its text; every
// unset id is the same key. A set of keys finds a repeated id among many layers without
// comparing each layer with every other.
using LayerIdKey = std::pair<long, std::u16string>;

LayerIdKey layerIdKey(const CKxlValue& id) {
  if (!id.isValid()) return {KXL_TYPE_INVALID, std::u16string()};
  const CVemUString& text = id.getString();
  return {id.getType(), std::u16string(text.getBuffer(), static_cast<size_t>(text.length()))};
}

}  // namespace

int CKxlMapElement::read(const Node* element) {
  if (!m_workspaces || !m_layers) return KXL_FAILURE;  // out of memory
  readAttribute(element, u"dynamic", m_dynamic, KXL_TYPE_BOOL);
  readAttribute(element, u"dynamicfeature", m_dynamicFeature, KXL_TYPE_BOOL);
  storeTagName(element);

  const Node* child = nullptr;
  if (!findChildElement(element, "PROPERTIES", child)) return KXL_MAP_PROPERTIESNOTFOUND;
  m_properties.reset(new CKxlPropertiesElement(&m_context));
  if (!m_properties) return KXL_FAILURE;  // out of memory
  int result = m_properties->read(static_cast<const Node*>(child));
  if (result != KXL_SUCCESS) return result;

  if (!findChildElement(element, "WORKSPACES", child)) return KXL_MAP_WORKSPACESNOTFOUND;
  result = readWorkspaceList(static_cast<const Node*>(child), &m_context, m_workspaces.get());
  if (result != KXL_SUCCESS) return result;
  return readLayers(element);
}

int CKxlMapElement::readLayers(const Node* element) {
  // A MARDON workspace serves layers of its own, so its map may list none.
  bool layersOptional = false;
  for (CVemPosition* pos = m_workspaces->getHeadPosition(); pos;) {
    VemRef<IVemObject> object(m_workspaces->getNext(pos));
    if (static_cast<CKxlWorkspaceElement*>(static_cast<IKxlObject*>(object.get()))
            ->getTagName()
            .isEqualTo(CVemUString("MARDONWORKSPACE")))
      layersOptional = true;
  }
  VemRef<CKxlKrvWorkspaceNames> krvWorkspaces(new CKxlKrvWorkspaceNames(m_workspaces.get()));
  if (!krvWorkspaces) return KXL_FAILURE;  // out of memory
  std::set<LayerIdKey> ids;
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    if (!tagIs(child, "LAYER")) continue;
    VemRef<CKxlLayerElement> layer(new CKxlLayerElement(&m_context));
    if (!layer) return KXL_FAILURE;  // out of memory
    layer->setKrvWorkspaceNames(krvWorkspaces.get());
    const int result = layer->read(child);
    if (result != KXL_SUCCESS) return result;
    if (!ids.insert(layerIdKey(layer->getId())).second) return KXL_MAP_LAYERNONUNIQUEID;
    m_layers->add(layer.get());
  }
  return m_layers->isEmpty() && !layersOptional ? KXL_MAP_LAYERNOTFOUND : KXL_SUCCESS;
}

void CKxlMapElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<MAP");
  if (m_dynamic.isValid()) appendKxlAttribute(out, u"dynamic", m_dynamic.getText(formatter));
  if (m_dynamicFeature.isValid()) appendKxlAttribute(out, u"dynamicfeature", m_dynamicFeature.getText(formatter));
  out.append(u">\r\n");
  if (m_properties) m_properties->appendKxl(out, formatter);
  out.append(u"<WORKSPACES>\r\n");
  appendKxlList(out, m_workspaces.get(), formatter);
  out.append(u"</WORKSPACES>\r\n");
  appendKxlList(out, m_layers.get(), formatter);
  out.append(u"</MAP>\r\n");
}

int createMapElement(const Node* element, const CKxlParseContext* context, IKxlMap*& out) {
  auto* map = new CKxlMapElement(context);
  out = map;
  if (!map) return KXL_FAILURE;  // out of memory
  return map->read(element);
}
