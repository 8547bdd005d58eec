// Reading and writing the request commands GET_FEATURES, GET_GEOCODE, GET_EXTRACT and
// GET_PROJECT.
#include "requestparser/CKxlFeatureRequests.h"

#include "KxlAttributeTable.h"
#include "KxlElementLists.h"
#include "KxlValueChecks.h"
#include "requestparser/CKxlGeometryElement.h"
#include "requestparser/CKxlWorkspaceElement.h"
#include "requestparser/KxlElementFactories.h"

using kxl::Node;

namespace {

// Creates a T in `slot` (kept also when its read fails) and reads `child`.
template <class T>
int readInto(VemRef<T>& slot, const Node* child, const CKxlParseContext* context) {
  slot.reset(new T(context));
  if (!slot) return KXL_FAILURE;  // out of memory
  return slot->read(child);
}

// The single LAYER of a feature or geocode request: its dataset may be left out.
int readRequestLayer(const Node* child, const CKxlParseContext* context, VemRef<IKxlLayer>& slot) {
  IKxlLayer* layer = nullptr;
  const int result = createLayerElement(child, 1, 0, context, layer);
  slot.reset(layer);
  return !slot && result == KXL_SUCCESS ? KXL_FAILURE : result;
}

}  // namespace

template <>
struct kxl::AttributeTable<CKxlGetFeaturesElement> {
  using E = CKxlGetFeaturesElement;
  static constexpr Attribute<E> all[] = {
      {u"featurelimit", &E::m_featureLimit, KXL_TYPE_INT},
      {u"beginrecord", &E::m_beginRecord, KXL_TYPE_INT},
      {u"outputmode", &E::m_outputMode, KXL_TYPE_STRING},
      {u"geometry", &E::m_geometry, KXL_TYPE_BOOL},
      {u"attributes", &E::m_attributes, KXL_TYPE_BOOL},
      {u"envelope", &E::m_envelope, KXL_TYPE_BOOL},
      {u"globalenvelope", &E::m_globalEnvelope, KXL_TYPE_BOOL},
      {u"compact", &E::m_compact, KXL_TYPE_BOOL},
      {u"checkesc", &E::m_checkEsc, KXL_TYPE_BOOL},
      {u"skipfeatures", &E::m_skipFeatures, KXL_TYPE_BOOL},
      {u"dataframe", &E::m_dataFrame, KXL_TYPE_STRING},
      {u"useservicedatum", &E::m_useServiceDatum, KXL_TYPE_BOOL},
  };
};
using GetFeaturesTable = kxl::AttributeTable<CKxlGetFeaturesElement>;

template <>
struct kxl::AttributeTable<CKxlGetGeocodeElement> {
  using E = CKxlGetGeocodeElement;
  static constexpr Attribute<E> all[] = {
      {u"maxcandidates", &E::m_maxCandidates, KXL_TYPE_INT},
      {u"minscore", &E::m_minScore, KXL_TYPE_INT},
      {u"spellingsensitivity", &E::m_spellingSensitivity, KXL_TYPE_INT},
  };
};
using GetGeocodeTable = kxl::AttributeTable<CKxlGetGeocodeElement>;

template <>
struct kxl::AttributeTable<CKxlGetExtractElement> {
  using E = CKxlGetExtractElement;
  static constexpr Attribute<E> all[] = {{u"clip", &E::m_clip, KXL_TYPE_BOOL}};
};
using GetExtractTable = kxl::AttributeTable<CKxlGetExtractElement>;

template <>
struct kxl::AttributeTable<CKxlGetProjectElement> {
  using E = CKxlGetProjectElement;
  static constexpr Attribute<E> all[] = {
      {u"accuracy", &E::m_accuracy, KXL_TYPE_DOUBLE},
      {u"densifytolerance", &E::m_densifyTolerance, KXL_TYPE_DOUBLE},
      {u"compact", &E::m_compact, KXL_TYPE_BOOL},
      {u"envelope", &E::m_envelope, KXL_TYPE_BOOL},
  };
};
using GetProjectTable = kxl::AttributeTable<CKxlGetProjectElement>;

int CKxlGetFeaturesElement::read(const Node* element) {
  storeTagName(element);
  kxl::readAttributes(element, *this, GetFeaturesTable::all);
  // The services keep both in an int and size their answer by the limit.
  if (!kxl::countAllowed(m_featureLimit, kxl::kFeatureLimitRange) ||
      !kxl::countAllowed(m_beginRecord, kxl::kRecordCountRange))
    return KXL_FAILURE;
  int result = readEnvironmentSeparators(element);
  if (result != KXL_SUCCESS) return result;
  const Node* workspaces = nullptr;
  if (findChildElement(element, "WORKSPACES", workspaces)) {
    m_workspaces.reset(new CVemObjectList);
    result = readWorkspaceList(static_cast<const Node*>(workspaces), &m_context, m_workspaces.get());
    if (result != KXL_SUCCESS) return result;
  }
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    if (!m_layer && tagIs(child, "LAYER"))
      result = readRequestLayer(child, &m_context, m_layer);
    else if (!m_query && (tagIs(child, "QUERY") || tagIs(child, "SPATIALQUERY")))
      result = readInto(m_query, child, &m_context);
    else if (!m_featureSize && tagIs(child, "FEATURESIZE"))
      result = readInto(m_featureSize, child, &m_context);
    if (result != KXL_SUCCESS) return result;
  }
  if (!m_layer) return KXL_GETFEATURES_LAYERNOTFOUND;
  if (!m_query) return KXL_GETFEATURES_QUERYNOTFOUND;
  return KXL_SUCCESS;
}

void CKxlGetFeaturesElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<GET_FEATURES");
  kxl::appendAttributes(out, *this, GetFeaturesTable::all, formatter);
  out.append(u">\r\n");
  if (m_featureSize) m_featureSize->appendKxl(out, formatter);
  if (m_layer) m_layer->appendKxl(out, formatter);
  if (m_query) m_query->appendKxl(out, formatter);
  out.append(u"</GET_FEATURES>\r\n");
}

int CKxlGetGeocodeElement::read(const Node* element) {
  storeTagName(element);
  kxl::readAttributes(element, *this, GetGeocodeTable::all);
  if (!kxl::countAllowed(m_maxCandidates, kxl::kRecordCountRange)) return KXL_FAILURE;
  int result = readEnvironmentSeparators(element);
  if (result != KXL_SUCCESS) return result;
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    if (!m_featureCoordSys && tagIs(child, "FEATURECOORDSYS"))
      result = readInto(m_featureCoordSys, child, &m_context);
    else if (!m_layer && tagIs(child, "LAYER"))
      result = readRequestLayer(child, &m_context, m_layer);
    else if (!m_address && tagIs(child, "ADDRESS"))
      result = readInto(m_address, child, &m_context);
    if (result != KXL_SUCCESS) return result;
  }
  if (!m_layer) return KXL_GETGEOCODE_LAYERNOTFOUND;
  if (!m_address) return KXL_GETGEOCODE_ADDRESSNOTFOUND;
  return KXL_SUCCESS;
}

void CKxlGetGeocodeElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<GET_GEOCODE");
  kxl::appendAttributes(out, *this, GetGeocodeTable::all, formatter);
  out.append(u">\r\n");
  if (m_featureCoordSys) m_featureCoordSys->appendKxl(out, formatter);
  if (m_layer) m_layer->appendKxl(out, formatter);
  if (m_address) m_address->appendKxl(out, formatter);
  out.append(u"</GET_GEOCODE>\r\n");
}

int CKxlGetExtractElement::read(const Node* element) {
  storeTagName(element);
  kxl::readAttributes(element, *this, GetExtractTable::all);
  int result = readEnvironmentSeparators(element);
  if (result != KXL_SUCCESS) return result;
  const Node* child = nullptr;
  if (findChildElement(element, "PROPERTIES", child)) {
    m_properties.reset(new CKxlPropertiesElement(&m_context, 1, m_allowRequestOutput));
    if (!m_properties) return KXL_FAILURE;  // out of memory
    result = m_properties->read(static_cast<const Node*>(child));
    if (result != KXL_SUCCESS) return result;
  }
  if (!m_layers || !m_workspaces) return KXL_FAILURE;  // out of memory
  if (findChildElement(element, "WORKSPACES", child)) {
    result = readWorkspaceList(static_cast<const Node*>(child), &m_context, m_workspaces.get());
    if (result != KXL_SUCCESS) return result;
  }
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* layerElement = static_cast<const Node*>(node);
    if (!tagIs(layerElement, "LAYER")) continue;
    IKxlLayer* layer = nullptr;
    result = createLayerElement(layerElement, 0, 0, &m_context, layer);
    result = keepWhenRead(result, VemRef<IKxlLayer>(layer), m_layers.get());
    if (result != KXL_SUCCESS) return result;
  }
  return KXL_SUCCESS;
}

void CKxlGetExtractElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<GET_EXTRACT");
  kxl::appendAttributes(out, *this, GetExtractTable::all, formatter);
  out.append(u">\r\n");
  if (m_properties) m_properties->appendKxl(out, formatter);
  appendWorkspaceList(out, m_workspaces.get(), formatter);
  appendKxlList(out, m_layers.get(), formatter);
  out.append(u"</GET_EXTRACT>\r\n");
}

int CKxlGetProjectElement::read(const Node* element) {
  storeTagName(element);
  kxl::readAttributes(element, *this, GetProjectTable::all);
  int result = readEnvironmentSeparators(element);
  if (result != KXL_SUCCESS) return result;
  if (!m_geometries) return KXL_FAILURE;  // out of memory
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    if (!m_fromCoordSys && tagIs(child, "FROMCOORDSYS")) {
      result = readInto(m_fromCoordSys, child, &m_context);
    } else if (!m_toCoordSys && tagIs(child, "TOCOORDSYS")) {
      result = readInto(m_toCoordSys, child, &m_context);
    } else {
      IKxlGeometryElement* made = nullptr;
      result = createGeometryElement(child, &m_context, made);
      // Tags that name no geometry make nothing and are passed over.
      VemRef<IKxlGeometryElement> geometry(made);
      if (result == KXL_SUCCESS && geometry) m_geometries->add(geometry.get());
    }
    if (result != KXL_SUCCESS) return result;
  }
  return m_geometries->isEmpty() ? KXL_GETPROJECT_GEOMETRYNOTFOUND : KXL_SUCCESS;
}

void CKxlGetProjectElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<GET_PROJECT");
  kxl::appendAttributes(out, *this, GetProjectTable::all, formatter);
  out.append(u">\r\n");
  if (m_fromCoordSys) m_fromCoordSys->appendKxl(out, formatter);
  if (m_toCoordSys) m_toCoordSys->appendKxl(out, formatter);
  appendKxlList(out, m_geometries.get(), formatter);
  out.append(u"</GET_PROJECT>\r\n");
}

void kxl::addFeatureRequestAttributes(std::vector<ElementAttributes>& tables) {
  tables.push_back(describeAttributes("GET_FEATURES", GetFeaturesTable::all));
  tables.push_back(describeAttributes("GET_GEOCODE", GetGeocodeTable::all));
  tables.push_back(describeAttributes("GET_EXTRACT", GetExtractTable::all));
  tables.push_back(describeAttributes("GET_PROJECT", GetProjectTable::all));
}
