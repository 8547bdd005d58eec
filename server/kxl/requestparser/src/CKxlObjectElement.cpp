// CKxlObjectElement: reading the acetate OBJECT and the one drawing it holds, writing
// them back, and the factory the acetate layer creates it through.
#include "requestparser/CKxlObjectElement.h"

#include "KxlHeldOut.h"
#include "requestparser/CKxlAcetateGeometry.h"
#include "requestparser/CKxlNorthArrow.h"
#include "requestparser/CKxlScaleBar.h"
#include "requestparser/CKxlText.h"
#include "requestparser/CKxlVirtualAcetate.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

namespace {

// Holds `element` (a new one) as the object in place of any earlier one, and reads it
// from `from`.
template <class T>
int holdAndRead(VemRef<IKxlObject>& held, T* element, const Node* from) {
  held.reset(element);
  return element ? element->read(from) : KXL_FAILURE;  // null: out of memory
}

}  // namespace

void CKxlObjectElement::takeObject(const Node* child, const Node* object, int& result) {
  if (tagIs(child, "POINT")) {
    m_objectType = IID_IKxlAcetatePoint;
    result = holdAndRead(m_object, new CKxlAcetatePoint(&m_context), child);
  } else if (tagIs(child, "MULTIPOINT")) {
    m_objectType = IID_IKxlAcetatePoint;
    result = holdAndRead(m_object, new CKxlVirtualAcetatePoint(&m_context), object);
  } else if (tagIs(child, "LINE")) {
    m_objectType = IID_IKxlAcetateLine;
    result = holdAndRead(m_object, new CKxlAcetateLine(&m_context), child);
  } else if (tagIs(child, "POLYLINE")) {
    m_objectType = IID_IKxlAcetateLine;
    result = holdAndRead(m_object, new CKxlVirtualAcetateLine(&m_context), object);
  } else if (tagIs(child, "POLYGON")) {
    m_objectType = IID_IKxlAcetatePolygon;
    result = holdAndRead(m_object, new CKxlAcetatePolygon(&m_context), child);
    if (result == KXL_ACETATE_POLYGON_COORDSNOTFOUND) {
      // A POLYGON without coords is a geometry element with rings: read the virtual form.
      result = holdAndRead(m_object, new CKxlVirtualAcetatePolygon(&m_context), object);
    }
  } else if (tagIs(child, "ENVELOPE")) {
    m_objectType = IID_IKxlAcetatePolygon;
    result = holdAndRead(m_object, new CKxlVirtualAcetatePolygon(&m_context), object);
  } else if (tagIs(child, "TEXT")) {
    m_objectType = IID_IKxlText;
    result = holdAndRead(m_object, new CKxlText(&m_context), child);
  } else if (tagIs(child, "SCALEBAR")) {
    m_objectType = IID_IKxlScaleBar;
    result = holdAndRead(m_object, new CKxlScaleBar(&m_context), child);
  } else if (tagIs(child, "NORTHARROW")) {
    m_objectType = IID_IKxlNorthArrow;
    result = holdAndRead(m_object, new CKxlNorthArrow(&m_context), child);
  }
}

int CKxlObjectElement::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"units", m_units, KXL_TYPE_STRING);
  if (!m_units.isValid()) return KXL_ACETATE_OBJECT_UNITSNOTFOUND;
  readAttribute(element, u"lower", m_lower, KXL_TYPE_STRING);
  readAttribute(element, u"upper", m_upper, KXL_TYPE_STRING);
  readAttribute(element, u"alignment", m_alignment, KXL_TYPE_STRING);
  m_objectType = -1;
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    int result = KXL_SUCCESS;
    if (tagIs(child, "COORDSYS")) {
      // A later COORDSYS replaces an earlier one.
      result = createCoordSysElement(child, &m_context, heldOut(m_coordSys));
    } else if (m_objectType == -1) {
      takeObject(child, element, result);
    }
    if (result != KXL_SUCCESS) return result;
  }
  return m_objectType == -1 ? KXL_ACETATE_OBJECT_TAGUNKNOWN : KXL_SUCCESS;
}

void CKxlObjectElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<OBJECT");
  appendKxlAttribute(out, u"units", m_units.getString());
  if (m_lower.isValid()) appendKxlAttribute(out, u"lower", m_lower.getText(formatter));
  if (m_upper.isValid()) appendKxlAttribute(out, u"upper", m_upper.getText(formatter));
  if (m_alignment.isValid()) appendKxlAttribute(out, u"alignment", m_alignment.getText(formatter));
  out.append(u">\r\n");
  if (m_coordSys) m_coordSys->appendKxl(out, formatter);
  if (m_object) m_object->appendKxl(out, formatter);
  out.append(u"</OBJECT>\r\n");
}

int createAcetateObjectElement(const Node* element, const CKxlParseContext* context, IKxlObject*& out) {
  auto* object = new CKxlObjectElement(context);
  out = object;
  return object ? object->read(element) : KXL_FAILURE;  // null: out of memory
}
