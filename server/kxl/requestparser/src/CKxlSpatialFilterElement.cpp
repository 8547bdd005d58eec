// Reading and writing the SPATIALFILTER element.
#include "requestparser/CKxlSpatialFilterElement.h"

#include "KxlHeldOut.h"
#include "requestparser/CKxlBufferElement.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

namespace {

bool isGeometryTag(const Node* element) {
  return tagIs(element, "POLYGON") || tagIs(element, "POLYLINE") || tagIs(element, "MULTIPOINT") ||
         tagIs(element, "ENVELOPE");
}

}  // namespace

CKxlSpatialFilterElement::CKxlSpatialFilterElement(const CKxlParseContext* context) : CKxlElement(context) {}

CKxlSpatialFilterElement::~CKxlSpatialFilterElement() = default;

IKxlBuffer* CKxlSpatialFilterElement::getBuffer() { return m_buffer.shareRef(); }

int CKxlSpatialFilterElement::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"relation", m_relation, KXL_TYPE_STRING);
  if (!m_relation.isValid()) return KXL_SPATIALFILTER_RELATIONNOTFOUND;
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    int result = KXL_SUCCESS;
    if (!m_buffer && tagIs(child, "BUFFER")) {
      auto* buffer = new CKxlBufferElement(&m_context);
      m_buffer.reset(buffer);
      result = buffer ? buffer->read(child) : KXL_FAILURE;
    } else if (!m_geometry && isGeometryTag(child)) {
      result = createGeometryElement(child, &m_context, heldOut(m_geometry));
      if (!m_geometry && result == KXL_SUCCESS) result = KXL_FAILURE;  // out of memory
    } else if (!m_filterCoordSys && tagIs(child, "FILTERCOORDSYS")) {
      auto* coordSys = new CKxlCoordSysElement(&m_context);
      m_filterCoordSys.reset(coordSys);
      result = coordSys ? coordSys->read(child) : KXL_FAILURE;
    }
    if (result != KXL_SUCCESS) return result;
  }
  return m_geometry ? KXL_SUCCESS : KXL_SPATIALFILTER_GEOMETRYNOTFOUND;
}

void CKxlSpatialFilterElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<SPATIALFILTER");
  appendKxlAttribute(out, u"relation", m_relation.getString());
  out.append(u" >\r\n");
  if (m_filterCoordSys) m_filterCoordSys->appendKxl(out, formatter);
  if (m_buffer) m_buffer->appendKxl(out, formatter);
  if (m_geometry) m_geometry->appendKxl(out, formatter);
  out.append(u"</SPATIALFILTER>\r\n");
}
