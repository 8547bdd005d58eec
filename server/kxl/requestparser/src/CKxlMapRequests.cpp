// Reading and writing the map request commands GET_SERVICE_INFO, GET_IMAGE, GET_LAYOUT
// and GET_RASTER_INFO.
#include "requestparser/CKxlMapRequests.h"

#include "KxlAttributeTable.h"
#include "KxlElementLists.h"
#include "requestparser/CKxlDataFrameElement.h"
#include "requestparser/CKxlLayerElement.h"
#include "requestparser/CKxlWorkspaceElement.h"
#include "requestparser/KxlElementFactories.h"

using kxl::Node;

namespace {

// Reads the PROPERTIES child of a map request into `slot` (kept also when its read
// fails); 1 or the read's code. `missing` is the code for a request without one, or 1
// when the request needs none.
int readRequestProperties(const Node* element, const CKxlParseContext* context, int allowRequestOutput, int missing,
                          VemRef<CKxlPropertiesElement>& slot) {
  const Node* child = nullptr;
  if (!findChildElement(element, "PROPERTIES", child)) return missing;
  slot.reset(new CKxlPropertiesElement(context, 1, allowRequestOutput));
  if (!slot) return KXL_FAILURE;  // out of memory
  return slot->read(static_cast<const Node*>(child));
}

}  // namespace

template <>
struct kxl::AttributeTable<CKxlGetServiceInfoElement> {
  using E = CKxlGetServiceInfoElement;
  static constexpr Attribute<E> all[] = {
      {u"renderer", &E::m_renderer, KXL_TYPE_BOOL},
      {u"extensions", &E::m_extensions, KXL_TYPE_BOOL},
      {u"fields", &E::m_fields, KXL_TYPE_BOOL},
      {u"envelope", &E::m_envelope, KXL_TYPE_BOOL},
      {u"acetateinfo", &E::m_acetateInfo, KXL_TYPE_BOOL},
      {u"dpi", &E::m_dpi, KXL_TYPE_INT},
      {u"toc", &E::m_toc, KXL_TYPE_BOOL},
      {u"toctype", &E::m_tocType, KXL_TYPE_STRING},
      {u"dataframe", &E::m_dataFrame, KXL_TYPE_STRING},
      {u"relativescale", &E::m_relativeScale, KXL_TYPE_BOOL},
  };
};
using GetServiceInfoTable = kxl::AttributeTable<CKxlGetServiceInfoElement>;

template <>
struct kxl::AttributeTable<CKxlGetImageElement> {
  using E = CKxlGetImageElement;
  static constexpr Attribute<E> all[] = {
      {u"show", &E::m_show, KXL_TYPE_STRING},
      {u"autoresize", &E::m_autoResize, KXL_TYPE_BOOL},
      {u"dataframe", &E::m_dataFrame, KXL_TYPE_STRING},
      {u"useservicedatum", &E::m_useServiceDatum, KXL_TYPE_BOOL},
      {u"returnscale", &E::m_returnScale, KXL_TYPE_BOOL},
  };
};
using GetImageTable = kxl::AttributeTable<CKxlGetImageElement>;

template <>
struct kxl::AttributeTable<CKxlGetLayoutElement> {
  using E = CKxlGetLayoutElement;
  static constexpr Attribute<E> all[] = {{u"autoresize", &E::m_autoResize, KXL_TYPE_BOOL}};
};
using GetLayoutTable = kxl::AttributeTable<CKxlGetLayoutElement>;

template <>
struct kxl::AttributeTable<CKxlGetRasterInfoElement> {
  using E = CKxlGetRasterInfoElement;
  static constexpr Attribute<E> all[] = {
      {u"x", &E::m_x, KXL_TYPE_DOUBLE, kNoFlags, KXL_GETRASTERINFO_XNOTFOUND},
      {u"y", &E::m_y, KXL_TYPE_DOUBLE, kNoFlags, KXL_GETRASTERINFO_YNOTFOUND},
      {u"layerid", &E::m_layerId, KXL_TYPE_STRING, kNoFlags, KXL_GETRASTERINFO_LAYERIDNOTFOUND},
      {u"dataframe", &E::m_dataFrame, KXL_TYPE_STRING},
  };
};
using GetRasterInfoTable = kxl::AttributeTable<CKxlGetRasterInfoElement>;

int CKxlGetServiceInfoElement::read(const Node* element) {
  storeTagName(element);
  kxl::readAttributes(element, *this, GetServiceInfoTable::all);
  VemRef<CKxlEnvironment> environment;
  const int result = readEnvironment(element, environment);
  if (result == KXL_SUCCESS && environment) {
    VemRef<IKxlScreen> screen(environment->getScreen());
    if (screen) m_context.setDpi(screen->getDpi()->getDouble());
  }
  return result;
}

void CKxlGetServiceInfoElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<GET_SERVICE_INFO");
  kxl::appendAttributes(out, *this, GetServiceInfoTable::all, formatter);
  out.append(u" />\r\n");
}

int CKxlGetImageElement::read(const Node* element) {
  storeTagName(element);
  kxl::readAttributes(element, *this, GetImageTable::all);
  int result = readEnvironmentSeparators(element);
  if (result != KXL_SUCCESS) return result;
  result =
      readRequestProperties(element, &m_context, m_allowRequestOutput, KXL_GETIMAGE_PROPERTIESNOTFOUND, m_properties);
  if (result != KXL_SUCCESS) return result;
  if (!m_layers || !m_workspaces) return KXL_FAILURE;  // out of memory
  const Node* workspaces = nullptr;
  if (findChildElement(element, "WORKSPACES", workspaces)) {
    result = readWorkspaceList(static_cast<const Node*>(workspaces), &m_context, m_workspaces.get());
    if (result != KXL_SUCCESS) return result;
  }
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    if (!tagIs(child, "LAYER")) continue;
    IKxlLayer* layer = nullptr;
    result = createLayerElement(child, 0, 0, &m_context, layer);
    result = keepWhenRead(result, VemRef<IKxlLayer>(layer), m_layers.get());
    if (result != KXL_SUCCESS) return result;
  }
  return KXL_SUCCESS;
}

void CKxlGetImageElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<GET_IMAGE");
  kxl::appendAttributes(out, *this, GetImageTable::all, formatter);
  out.append(u">\r\n");
  if (m_properties) m_properties->appendKxl(out, formatter);
  appendWorkspaceList(out, m_workspaces.get(), formatter);
  appendKxlList(out, m_layers.get(), formatter);
  out.append(u"</GET_IMAGE>\r\n");
}

int CKxlGetLayoutElement::read(const Node* element) {
  storeTagName(element);
  kxl::readAttributes(element, *this, GetLayoutTable::all);
  int result = readEnvironmentSeparators(element);
  if (result != KXL_SUCCESS) return result;
  result = readRequestProperties(element, &m_context, m_allowRequestOutput, KXL_SUCCESS, m_properties);
  if (result != KXL_SUCCESS) return result;
  if (!m_dataFrames) return KXL_FAILURE;  // out of memory
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    if (!tagIs(child, "DATAFRAME")) continue;
    result =
        readIntoList(VemRef<CKxlDataFrameElement>(new CKxlDataFrameElement(&m_context)), child, m_dataFrames.get());
    if (result != KXL_SUCCESS) return result;
  }
  return KXL_SUCCESS;
}

void CKxlGetLayoutElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<GET_LAYOUT");
  kxl::appendAttributes(out, *this, GetLayoutTable::all, formatter);
  out.append(u">\r\n");
  if (m_properties) m_properties->appendKxl(out, formatter);
  appendKxlList(out, m_dataFrames.get(), formatter);
  out.append(u"</GET_LAYOUT>\r\n");
}

int CKxlGetRasterInfoElement::read(const Node* element) {
  storeTagName(element);
  const int result = kxl::readAttributes(element, *this, GetRasterInfoTable::all);
  if (result != KXL_SUCCESS) return result;
  const Node* coordSys = nullptr;
  if (!findChildElement(element, "COORDSYS", coordSys)) return KXL_SUCCESS;
  m_coordSys.reset(new CKxlCoordSysElement(&m_context));
  if (!m_coordSys) return KXL_FAILURE;  // out of memory
  return m_coordSys->read(static_cast<const Node*>(coordSys));
}

void CKxlGetRasterInfoElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<GET_RASTER_INFO");
  kxl::appendAttributes(out, *this, GetRasterInfoTable::all, formatter);
  out.append(u">\r\n");
  if (m_coordSys) m_coordSys->appendKxl(out, formatter);
  out.append(u"</GET_RASTER_INFO>\r\n");
}

void kxl::addMapRequestAttributes(std::vector<ElementAttributes>& tables) {
  tables.push_back(describeAttributes("GET_SERVICE_INFO", GetServiceInfoTable::all));
  tables.push_back(describeAttributes("GET_IMAGE", GetImageTable::all));
  tables.push_back(describeAttributes("GET_LAYOUT", GetLayoutTable::all));
  tables.push_back(describeAttributes("GET_RASTER_INFO", GetRasterInfoTable::all));
}
