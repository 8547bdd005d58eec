// CKxlStoredQueryExtension, CKxlStoredQuery, CKxlSQVar and CKxlField: reading and
// writing the stored-query EXTENSION and replacing the shape field by its marker.
#include "requestparser/CKxlStoredQueryExtension.h"

#include "KxlDescendants.h"
#include "KxlElementLists.h"
#include "KxlFieldNames.h"
#include "KxlHeldOut.h"
#include "KxlValueChecks.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlQueryElement.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

namespace {

const UChar kShapeMarker[] = u"#SHAPE#";

}  // namespace

int CKxlField::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"name", m_name, KXL_TYPE_STRING);
  if (!m_name.isValid()) return KXL_FIELD_NAMENOTFOUND;
  if (!m_fieldQualifier.isEmpty()) m_name.setString(prefixFieldName(m_fieldQualifier, m_name.getString()));
  readAttribute(element, u"type", m_type, KXL_TYPE_INT);
  if (!m_type.isValid()) return KXL_FIELD_TYPENOTFOUND;
  readAttribute(element, u"precision", m_precision, KXL_TYPE_INT);
  readAttribute(element, u"size", m_size, KXL_TYPE_INT);
  // The size sizes the buffer a stored query's value is bound in.
  if (!kxl::countAllowed(m_precision, kxl::kRecordCountRange) || !kxl::countAllowed(m_size, kxl::kRecordCountRange))
    return KXL_FAILURE;
  return KXL_SUCCESS;
}

void CKxlField::replaceShapeField(const CVemUString& shapeField) {
  if (m_name.getString().isEqualTo(shapeField)) m_name.setString(CVemUString(kShapeMarker));
}

void CKxlField::appendKxl(CVemUString& out, CFormatter*) {
  out.append(u"<FIELD");
  appendKxlAttribute(out, u"name", m_name.getString());
  appendKxlAttribute(out, u"type", m_type.getString());
  if (m_precision.isValid()) appendKxlAttribute(out, u"precision", m_precision.getString());
  if (m_size.isValid()) appendKxlAttribute(out, u"size", m_size.getString());
  out.append(u" />\r\n");
}

int CKxlSQVar::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"name", m_name, KXL_TYPE_STRING);
  readAttribute(element, u"position", m_position, KXL_TYPE_INT);
  if (!kxl::countAllowed(m_position, kxl::kRecordCountRange)) return KXL_FAILURE;
  const Node* child = nullptr;
  if (!findChildElement(element, "FIELD", child)) return KXL_SQVAR_FIELDNOTFOUND;
  m_field.reset(new CKxlField(&m_context, m_fieldQualifier));
  if (!m_field) return KXL_FAILURE;  // out of memory
  return m_field->read(static_cast<const Node*>(child));
}

void CKxlSQVar::replaceShapeField(const CVemUString& shapeField) {
  if (m_field) m_field->replaceShapeField(shapeField);
}

void CKxlSQVar::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<SQVAR");
  if (m_name.isValid()) appendKxlAttribute(out, u"name", m_name.getText(formatter));
  if (m_position.isValid()) appendKxlAttribute(out, u"position", m_position.getText(formatter));
  out.append(u">\r\n");
  if (m_field) m_field->appendKxl(out, formatter);
  out.append(u"</SQVAR>\r\n");
}

int CKxlStoredQuery::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"name", m_name, KXL_TYPE_STRING);
  if (!m_sqVars) return KXL_FAILURE;  // out of memory
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    int result = KXL_SUCCESS;
    if (!m_query && tagIs(child, "QUERY")) {
      result = createQueryElement(child, m_fieldQualifier, &m_context, heldOut(m_query));
    } else if (tagIs(child, "SQVAR")) {
      VemRef<CKxlSQVar> variable(new CKxlSQVar(&m_context, m_fieldQualifier));
      if (!variable) return KXL_FAILURE;  // out of memory
      result = variable->read(child);
      if (result == KXL_SUCCESS) m_sqVars->add(variable.get());
    }
    if (result != KXL_SUCCESS) return result;
  }
  return KXL_SUCCESS;
}

void CKxlStoredQuery::replaceShapeField(const CVemUString& shapeField) {
  VemRef<IKxlQuery> query = VemRef<IKxlQuery>::query(m_query.get(), IID_IKxlQuery);
  if (query) query->markShapeField(shapeField);
  for (CVemPosition* pos = m_sqVars ? m_sqVars->getHeadPosition() : nullptr; pos;) {
    VemRef<IVemObject> object(m_sqVars->getNext(pos));
    static_cast<CKxlSQVar*>(static_cast<IKxlSQVar*>(object.get()))->replaceShapeField(shapeField);
  }
}

void CKxlStoredQuery::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<STOREDQUERY");
  if (m_name.isValid()) appendKxlAttribute(out, u"name", m_name.getText(formatter));
  out.append(u">\r\n");
  if (m_query) m_query->appendKxl(out, formatter);
  appendKxlList(out, m_sqVars.get(), formatter);
  out.append(u"</STOREDQUERY>\r\n");
}

void* CKxlStoredQueryExtension::queryInterface(long id) {
  if (id == IID_IKxlExtension) {
    addRef();
    return static_cast<IKxlExtension*>(this);
  }
  return answerInterface(id, IID_IKxlStoredQueryExtension);
}

int CKxlStoredQueryExtension::read(const Node* element) {
  readAttribute(element, u"type", m_type, KXL_TYPE_STRING);
  if (!m_type.isValid()) return KXL_EXTENSION_TYPENOTFOUND;
  storeTagName(element);
  const Node* storedQueries = nullptr;
  if (!findChildElement(element, "STOREDQUERIES", storedQueries)) return KXL_SQUERYEXT_STOREDQUERIESNOTFOUND;
  // Stored queries are found at any depth below STOREDQUERIES, by their exact tag.
  const std::vector<const Node*> found = descendantsNamed(storedQueries, u"STOREDQUERY");
  if (found.empty()) return KXL_SQUERYEXT_NOONESTOREDQUERYFOUND;
  if (!m_storedQueries) return KXL_FAILURE;  // out of memory
  for (const Node* node : found) {
    VemRef<CKxlStoredQuery> storedQuery(new CKxlStoredQuery(&m_context, m_fieldQualifier));
    if (!storedQuery) return KXL_FAILURE;  // out of memory
    const int result = storedQuery->read(node);
    if (result == KXL_SUCCESS) m_storedQueries->add(storedQuery.get());
    if (result != KXL_SUCCESS) return result;
  }
  return KXL_SUCCESS;
}

void CKxlStoredQueryExtension::replaceShapeField(const CVemUString& shapeField) {
  for (CVemPosition* pos = m_storedQueries ? m_storedQueries->getHeadPosition() : nullptr; pos;) {
    VemRef<IVemObject> object(m_storedQueries->getNext(pos));
    static_cast<CKxlStoredQuery*>(static_cast<IKxlStoredQuery*>(object.get()))->replaceShapeField(shapeField);
  }
}

void CKxlStoredQueryExtension::appendKxl(CVemUString& out, CFormatter* formatter) {
  out.append(u"<EXTENSION type=\"StoredQuery\">\r\n<STOREDQUERIES>\r\n");
  appendKxlList(out, m_storedQueries.get(), formatter);
  out.append(u"</STOREDQUERIES>\r\n</EXTENSION>\r\n");
}
