// Reading and writing the map request commands GET_SERVICE_INFO, GET_IMAGE, GET_LAYOUT
// and GET_RASTER_INFO.
#include "requestparser/CKxlMapRequests.h"

#include "KxlAttributeWriting.h"
#include "KxlElementLists.h"
#include "requestparser/CKxlDataFrameElement.h"
#include "requestparser/CKxlLayerElement.h"
#include "requestparser/CKxlWorkspaceElement.h"
#include "requestparser/KxlElementFactories.h"

using xercesc::DOMElement;
using xercesc::DOMNode;

namespace {

// Reads the PROPERTIES child of a map request into `slot` (kept also when its read
// fails); 1 or the read's code. `missing` is the code for a request without one, or 1
// when the request needs none.
int readRequestProperties(const DOMElement* element, const CKxlParseContext* context, int allowRequestOutput,
                          int missing, VemRef<CKxlPropertiesElement>& slot) {
  DOMNode* child = nullptr;
  if (!findChildElement(element, "PROPERTIES", child)) return missing;
  slot.reset(new CKxlPropertiesElement(context, 1, allowRequestOutput));
  if (!slot) return KXL_FAILURE;  // out of memory
  return slot->read(static_cast<const DOMElement*>(child));
}

}  // namespace

int CKxlGetServiceInfoElement::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"renderer", m_renderer, KXL_TYPE_BOOL);
  readAttribute(element, u"extensions", m_extensions, KXL_TYPE_BOOL);
  readAttribute(element, u"fields", m_fields, KXL_TYPE_BOOL);
  readAttribute(element, u"acetateinfo", m_acetateInfo, KXL_TYPE_BOOL);
  readAttribute(element, u"envelope", m_envelope, KXL_TYPE_BOOL);
  readAttribute(element, u"dpi", m_dpi, KXL_TYPE_INT);
  readAttribute(element, u"toc", m_toc, KXL_TYPE_BOOL);
  readAttribute(element, u"toctype", m_tocType, KXL_TYPE_STRING);
  readAttribute(element, u"dataframe", m_dataFrame, KXL_TYPE_STRING);
  readAttribute(element, u"relativescale", m_relativeScale, KXL_TYPE_BOOL);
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
  appendSetAttributes(out,
                      {{u"renderer", m_renderer},
                       {u"extensions", m_extensions},
                       {u"fields", m_fields},
                       {u"envelope", m_envelope},
                       {u"acetateinfo", m_acetateInfo},
                       {u"dpi", m_dpi},
                       {u"toc", m_toc},
                       {u"toctype", m_tocType},
                       {u"dataframe", m_dataFrame},
                       {u"relativescale", m_relativeScale}},
                      formatter);
  out.append(u" />\r\n");
}

int CKxlGetImageElement::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"show", m_show, KXL_TYPE_STRING);
  readAttribute(element, u"autoresize", m_autoResize, KXL_TYPE_BOOL);
  readAttribute(element, u"dataframe", m_dataFrame, KXL_TYPE_STRING);
  readAttribute(element, u"useservicedatum", m_useServiceDatum, KXL_TYPE_BOOL);
  readAttribute(element, u"returnscale", m_returnScale, KXL_TYPE_BOOL);
  int result = readEnvironmentSeparators(element);
  if (result != KXL_SUCCESS) return result;
  result = readRequestProperties(element, &m_context, m_allowRequestOutput, KXL_GETIMAGE_PROPERTIESNOTFOUND,
                                 m_properties);
  if (result != KXL_SUCCESS) return result;
  if (!m_layers || !m_workspaces) return KXL_FAILURE;  // out of memory
  DOMNode* workspaces = nullptr;
  if (findChildElement(element, "WORKSPACES", workspaces)) {
    result = readWorkspaceList(static_cast<const DOMElement*>(workspaces), &m_context, m_workspaces.get());
    if (result != KXL_SUCCESS) return result;
  }
  for (DOMNode* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != DOMNode::ELEMENT_NODE) continue;
    auto* child = static_cast<const DOMElement*>(node);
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
  appendSetAttributes(out,
                      {{u"show", m_show, true},
                       {u"autoresize", m_autoResize, true},
                       {u"dataframe", m_dataFrame},
                       {u"useservicedatum", m_useServiceDatum},
                       {u"returnscale", m_returnScale}},
                      formatter);
  out.append(u">\r\n");
  if (m_properties) m_properties->appendKxl(out, formatter);
  appendWorkspaceList(out, m_workspaces.get(), formatter);
  appendKxlList(out, m_layers.get(), formatter);
  out.append(u"</GET_IMAGE>\r\n");
}

int CKxlGetLayoutElement::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"autoresize", m_autoResize, KXL_TYPE_BOOL);
  int result = readEnvironmentSeparators(element);
  if (result != KXL_SUCCESS) return result;
  result = readRequestProperties(element, &m_context, m_allowRequestOutput, KXL_SUCCESS, m_properties);
  if (result != KXL_SUCCESS) return result;
  if (!m_dataFrames) return KXL_FAILURE;  // out of memory
  for (DOMNode* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != DOMNode::ELEMENT_NODE) continue;
    auto* child = static_cast<const DOMElement*>(node);
    if (!tagIs(child, "DATAFRAME")) continue;
    result =
        readIntoList(VemRef<CKxlDataFrameElement>(new CKxlDataFrameElement(&m_context)), child, m_dataFrames.get());
    if (result != KXL_SUCCESS) return result;
  }
  return KXL_SUCCESS;
}

void CKxlGetLayoutElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<GET_LAYOUT");
  appendSetAttributes(out, {{u"autoresize", m_autoResize, true}}, formatter);
  out.append(u">\r\n");
  if (m_properties) m_properties->appendKxl(out, formatter);
  appendKxlList(out, m_dataFrames.get(), formatter);
  out.append(u"</GET_LAYOUT>\r\n");
}

int CKxlGetRasterInfoElement::read(const DOMElement* element) {
  storeTagName(element);
  readAttribute(element, u"x", m_x, KXL_TYPE_DOUBLE);
  if (!m_x.isValid()) return KXL_GETRASTERINFO_XNOTFOUND;
  readAttribute(element, u"y", m_y, KXL_TYPE_DOUBLE);
  if (!m_y.isValid()) return KXL_GETRASTERINFO_YNOTFOUND;
  readAttribute(element, u"layerid", m_layerId, KXL_TYPE_STRING);
  if (!m_layerId.isValid()) return KXL_GETRASTERINFO_LAYERIDNOTFOUND;
  readAttribute(element, u"dataframe", m_dataFrame, KXL_TYPE_STRING);
  DOMNode* coordSys = nullptr;
  if (!findChildElement(element, "COORDSYS", coordSys)) return KXL_SUCCESS;
  m_coordSys.reset(new CKxlCoordSysElement(&m_context));
  if (!m_coordSys) return KXL_FAILURE;  // out of memory
  return m_coordSys->read(static_cast<const DOMElement*>(coordSys));
}

void CKxlGetRasterInfoElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<GET_RASTER_INFO");
  appendSetAttributes(out, {{u"x", m_x}, {u"y", m_y}, {u"layerid", m_layerId}, {u"dataframe", m_dataFrame}},
                      formatter);
  out.append(u">\r\n");
  if (m_coordSys) m_coordSys->appendKxl(out, formatter);
  out.append(u"</GET_RASTER_INFO>\r\n");
}
