// Reading and writing the LAYER and TARGETLAYER elements, and createLayerElement.
#include "requestparser/CKxlLayerElement.h"

#include "KxlElementLists.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlWorkspaceElement.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

namespace {

// Creates a T over `context` in the empty `slot` and reads `child` into it; the element
// stays in the slot also when its read fails.
template <class T>
int readChild(VemRef<T>& slot, const Node* child, const CKxlParseContext* context) {
  slot.reset(new T(context));
  if (!slot) return KXL_FAILURE;  // out of memory
  return slot->read(child);
}

// The renderers a feature layer takes; a RASTER_RENDERER belongs to image layers.
bool isFeatureRendererTag(const Node* element) {
  static const char* const kTags[] = {"SIMPLERENDERER",   "GROUPRENDERER",       "SCALEDEPENDENTRENDERER",
                                      "VALUEMAPRENDERER", "SIMPLELABELRENDERER", "VALUEMAPLABELRENDERER"};
  for (const char* tag : kTags)
    if (tagIs(element, tag)) return true;
  return false;
}

// Calls `visit` with every direct child element in document order until it returns a
// code other than 1; gives that code, or 1.
template <class Visit>
int forEachChildElement(const Node* element, Visit visit) {
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    const int result = visit(static_cast<const Node*>(node));
    if (result != KXL_SUCCESS) return result;
  }
  return KXL_SUCCESS;
}

// Adds a read element to `list`, made on first use; the code of keepWhenRead.
int keepInList(int result, IKxlObject* element, VemRef<CVemObjectList>& list) {
  VemRef<IKxlObject> held(element);
  if (result == KXL_SUCCESS && held && !list) {
    list.reset(new CVemObjectList);
    if (!list) return KXL_FAILURE;  // out of memory
  }
  return keepWhenRead(result, held, list.get());
}

// The list with a reference for the caller, or a new empty list when none was made.
CVemObjectList* shareOrEmpty(const VemRef<CVemObjectList>& list) { return list ? list.shareRef() : new CVemObjectList; }

}  // namespace

CKxlLayerElement::CKxlLayerElement(int datasetOptional, const CKxlParseContext* context, int isTarget)
    : CKxlElement(context), m_datasetOptional(datasetOptional), m_isTarget(isTarget) {}

void CKxlLayerElement::setKrvWorkspaceNames(CKxlKrvWorkspaceNames* names) { m_krvWorkspaces.assignShared(names); }

bool CKxlLayerElement::isDatasetInKrvWorkspace(CKxlDatasetElement* dataset) const {
  if (!dataset || !m_krvWorkspaces || !dataset->getWorkspace().isValid()) return false;
  return m_krvWorkspaces->contains(dataset->getWorkspace().getString());
}

bool CKxlLayerElement::hasPartitions(CKxlDatasetElement* dataset) {
  if (!dataset) return false;
  VemRef<CVemObjectList> partitions(dataset->getPartitions());
  return partitions && !partitions->isEmpty();
}

CVemObjectList* CKxlLayerElement::getExtensions() { return shareOrEmpty(m_extensions); }

CVemObjectList* CKxlLayerElement::getObjects() { return shareOrEmpty(m_objects); }

CVemUString CKxlLayerElement::fieldPrefix() {
  if (isDatasetInKrvWorkspace(m_dataset.get()) && !hasPartitions(m_dataset.get()))
    return m_dataset->getName().getString();
  return CVemUString();
}

int CKxlLayerElement::read(const Node* element) {
  readAttribute(element, u"name", m_name, KXL_TYPE_STRING, 1);
  readAttribute(element, u"id", m_id, KXL_TYPE_STRING, 1);
  if (!m_name.isValid() && !m_id.isValid()) return KXL_LAYER_NAMEIDNOTFOUND;
  readAttribute(element, u"type", m_type, KXL_TYPE_STRING);
  if (!m_type.isValid()) return m_datasetOptional ? KXL_SUCCESS : KXL_LAYER_TYPENOTFOUND;
  readAttribute(element, u"visible", m_visible, KXL_TYPE_BOOL);
  readAttribute(element, u"minscale", m_minScale, KXL_TYPE_STRING);
  readAttribute(element, u"maxscale", m_maxScale, KXL_TYPE_STRING);
  if (!m_datasetOptional) readAttribute(element, u"ignore_scale_for_query", m_ignoreScaleForQuery, KXL_TYPE_BOOL);

  const CVemUString& type = m_type.getString();
  if (type.isEqualTo(CVemUString("featureclass"))) return readFeatureLayer(element);
  // A layer named by a request or a buffer is looked up among the service's feature
  // layers; it can be nothing else.
  if (m_datasetOptional) return KXL_LAYER_TYPEUNKNOWN;
  if (type.isEqualTo(CVemUString("acetate"))) return readAcetateLayer(element);
  if (type.isEqualTo(CVemUString("image"))) return readImageLayer(element);
  return KXL_LAYER_TYPEUNKNOWN;
}

int CKxlLayerElement::readRenderer(const Node* child, const CVemUString& prefix) {
  IKxlRenderer* renderer = nullptr;
  const int result = createRendererElement(child, renderer, prefix, &m_context);
  m_renderer.reset(renderer);
  return result;
}

bool CKxlLayerElement::findAndReadDataset(const Node* element, int& result) {
  const Node* dataset = nullptr;
  if (!findChildElement(element, "DATASET", dataset)) return false;
  result = readChild(m_dataset, static_cast<const Node*>(dataset), &m_context);
  return true;
}

int CKxlLayerElement::readFeatureLayer(const Node* element) {
  int result = KXL_SUCCESS;
  if (!findAndReadDataset(element, result)) return m_datasetOptional ? KXL_SUCCESS : KXL_LAYER_DATASETSNOTFOUND;
  if (result != KXL_SUCCESS) return result;
  const CVemUString prefix = fieldPrefix();
  return forEachChildElement(element, [&](const Node* child) {
    if (!m_query && (tagIs(child, "QUERY") || tagIs(child, "SPATIALQUERY")))
      return readChild(m_query, child, &m_context);
    if (!m_densify && tagIs(child, "DENSIFY")) return readChild(m_densify, child, &m_context);
    if (!m_coordSys && tagIs(child, "COORDSYS")) return readChild(m_coordSys, child, &m_context);
    if (!m_renderer && isFeatureRendererTag(child)) return readRenderer(child, prefix);
    if (tagIs(child, "EXTENSION")) {
      IKxlObject* extension = nullptr;
      const int read = createLayerExtensionElement(child, prefix, &m_context, extension);
      return keepInList(read, extension, m_extensions);
    }
    return static_cast<int>(KXL_SUCCESS);
  });
}

int CKxlLayerElement::readAcetateLayer(const Node* element) {
  const int result = forEachChildElement(element, [&](const Node* child) {
    if (!tagIs(child, "OBJECT")) return static_cast<int>(KXL_SUCCESS);
    IKxlObject* object = nullptr;
    const int read = createAcetateObjectElement(child, &m_context, object);
    return keepInList(read, object, m_objects);
  });
  if (result != KXL_SUCCESS) return result;
  return m_objects ? KXL_SUCCESS : KXL_LAYER_OBJECTNOTFOUND;
}

int CKxlLayerElement::readImageLayer(const Node* element) {
  const int result = forEachChildElement(element, [&](const Node* child) {
    if (!m_dataset && tagIs(child, "DATASET")) return readChild(m_dataset, child, &m_context);
    if (!m_query && (tagIs(child, "QUERY") || tagIs(child, "SPATIALQUERY")))
      return readChild(m_query, child, &m_context);
    if (!m_imageProperties && tagIs(child, "IMAGEPROPERTIES")) return readChild(m_imageProperties, child, &m_context);
    if (!m_coordSys && tagIs(child, "COORDSYS")) return readChild(m_coordSys, child, &m_context);
    if (!m_renderer && tagIs(child, "RASTER_RENDERER")) return readRenderer(child, CVemUString());
    return static_cast<int>(KXL_SUCCESS);
  });
  if (result != KXL_SUCCESS) return result;
  return m_dataset ? KXL_SUCCESS : KXL_LAYER_DATASETSNOTFOUND;
}

void CKxlLayerElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(m_isTarget ? u"<TARGETLAYER" : u"<LAYER");
  if (m_type.isValid()) appendKxlAttribute(out, u"type", m_type.getString());
  if (m_name.isValid()) appendEscapedKxlAttribute(out, u"name", m_name.getString());
  if (m_id.isValid()) appendEscapedKxlAttribute(out, u"id", m_id.getString());
  if (m_visible.isValid()) appendKxlAttribute(out, u"visible", m_visible.getText(formatter));
  if (m_minScale.isValid()) appendKxlAttribute(out, u"minscale", m_minScale.getText(formatter));
  if (m_maxScale.isValid()) appendKxlAttribute(out, u"maxscale", m_maxScale.getText(formatter));
  out.append(u">\r\n");
  IKxlObject* const children[] = {m_imageProperties.get(), m_dataset.get(), m_coordSys.get(),
                                  m_densify.get(),         m_query.get(),   m_renderer.get()};
  for (IKxlObject* child : children)
    if (child) child->appendKxl(out, formatter);
  appendKxlList(out, m_extensions.get(), formatter);
  appendKxlList(out, m_objects.get(), formatter);
  out.append(m_isTarget ? u"</TARGETLAYER>\r\n" : u"</LAYER>\r\n");
}

int createLayerElement(const Node* element, int datasetOptional, int isTarget, const CKxlParseContext* context,
                       IKxlLayer*& out) {
  auto* layer = new CKxlLayerElement(datasetOptional, context, isTarget);
  out = layer;
  if (!layer) return KXL_FAILURE;  // out of memory
  return layer->read(element);
}
