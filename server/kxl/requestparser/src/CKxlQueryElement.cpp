// Reading and writing the QUERY and SPATIALQUERY elements, the check of a request's where
// clause and name lists, the field prefix of their subfields and the marking of the shape
// field.
#include "requestparser/CKxlQueryElement.h"

#include "KxlElementLists.h"
#include "KxlFieldNames.h"
#include "KxlTextPieces.h"
#include "KxlValueChecks.h"
#include "dataobjects/QueryNameLists.h"
#include "dataobjects/WhereClause.h"
#include "requestparser/CKxlBufferElement.h"
#include "requestparser/CKxlSpatialFilterElement.h"
#include "requestparser/KxlDomUtils.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

using kxl::Node;

namespace {

// Calls `visit(name)` for each blank-separated name of a subfields text, empty pieces dropped.
template <class Visit>
void forEachName(const CVemUString& text, Visit visit) {
  kxl::forEachRun(
      text, [](UChar ch) { return ch == u' '; },
      [&](int32_t start, int32_t end) {
        visit(CVemUString(text.tempSubStringBetween(start, end)));
        return true;
      });
}

// Reads `child` into a new element of type T kept in `slot`, which keeps it also when
// the read fails; 1 or the read's code.
template <class T, class Slot>
int readChild(const Node* child, const CKxlParseContext* context, VemRef<Slot>& slot) {
  T* element = new T(context);
  slot.reset(element);
  if (!element) return KXL_FAILURE;  // out of memory
  return element->read(child);
}

// Notes the refused attribute, its text and the reason in the context, for the parser's
// failure message, and returns `code`.
int noteRefusal(const CKxlParseContext& context, const UChar* attribute, const CKxlValue& value,
                const dataobjects::WhereRefusal& refusal, int code) {
  if (CKxlRefusal* note = context.getRefusal())
    note->set(CVemUString(attribute), value.getString(), refusal.describe());
  return code;
}

}  // namespace

CKxlQueryElement::CKxlQueryElement(const CKxlParseContext* context) : CKxlElement(context) {}

CKxlQueryElement::CKxlQueryElement(const CVemUString& fieldPrefix, const CKxlParseContext* context)
    : CKxlElement(context), m_fieldPrefix(fieldPrefix) {}

CKxlQueryElement::~CKxlQueryElement() = default;

IKxlBuffer* CKxlQueryElement::getBuffer() { return m_buffer.shareRef(); }

int CKxlQueryElement::read(const Node* element) {
  storeTagName(element);
  readAttribute(element, u"subfields", m_subfields, KXL_TYPE_STRING);
  readAttribute(element, u"jointables", m_joinTables, KXL_TYPE_STRING);
  readAttribute(element, u"joinexpression", m_joinExpression, KXL_TYPE_STRING);
  readAttribute(element, u"where", m_where, KXL_TYPE_STRING);
  readAttribute(element, u"order_by", m_orderBy, KXL_TYPE_STRING);
  readAttribute(element, u"featurelimit", m_featureLimit, KXL_TYPE_INT);
  if (!kxl::countAllowed(m_featureLimit, kxl::kFeatureLimitRange)) return KXL_FAILURE;
  readAttribute(element, u"accuracy", m_accuracy, KXL_TYPE_DOUBLE);
  readAttribute(element, u"searchorder", m_searchOrder, KXL_TYPE_STRING);
  readAttribute(element, u"filteroperator", m_filterOperator, KXL_TYPE_STRING);
  if (m_context.readsRequest()) {
    const int checked = checkRequestTexts();
    if (checked != KXL_SUCCESS) return checked;
  }
  if (m_subfields.isValid() && !m_fieldPrefix.isEmpty()) {
    CVemUString prefixed;
    forEachName(m_subfields.getString(), [&](const CVemUString& name) {
      prefixed.append(prefixFieldName(m_fieldPrefix, name));
      prefixed.append(u' ');
    });
    prefixed.trim();
    m_subfields.setString(prefixed);
  }
  int result = readChildren(element);
  if (result != KXL_SUCCESS) return result;
  if (!tagIs(element, "SPATIALQUERY")) return KXL_SUCCESS;
  m_isSpatial = 1;
  return readSpatialChildren(element);
}

int CKxlQueryElement::checkRequestTexts() {
  dataobjects::WhereRefusal refusal;
  if (m_where.isValid()) {
    dataobjects::WhereClause clause;
    if (!clause.read(m_where.getString()))
      return noteRefusal(m_context, u"where", m_where, clause.refusal(), KXL_QUERY_WHEREREFUSED);
    // The query hands on, and writes back, the canonical text.
    CVemUString canonical;
    clause.write(canonical);
    m_where.setString(canonical);
  }
  struct NameList {
    const UChar* attribute;
    const CKxlValue& value;
    bool (*check)(const CVemUString&, dataobjects::WhereRefusal&);
  };
  const NameList lists[] = {
      {u"jointables", m_joinTables, dataobjects::checkJoinTables},
      {u"joinexpression", m_joinExpression, dataobjects::checkJoinExpression},
      {u"order_by", m_orderBy, dataobjects::checkOrderBy},
      {u"subfields", m_subfields, dataobjects::checkSubfields},
  };
  for (const NameList& list : lists) {
    if (list.value.isValid() && !list.check(list.value.getString(), refusal))
      return noteRefusal(m_context, list.attribute, list.value, refusal, KXL_QUERY_NAMEREFUSED);
  }
  return KXL_SUCCESS;
}

int CKxlQueryElement::readChildren(const Node* element) {
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    int result = KXL_SUCCESS;
    if (!m_buffer && tagIs(child, "BUFFER"))
      result = readChild<CKxlBufferElement>(child, &m_context, m_buffer);
    else if (!m_featureCoordSys && tagIs(child, "FEATURECOORDSYS"))
      result = readChild<CKxlCoordSysElement>(child, &m_context, m_featureCoordSys);
    else if (!m_densify && tagIs(child, "DENSIFY"))
      result = readChild<CKxlDensify>(child, &m_context, m_densify);
    if (result != KXL_SUCCESS) return result;
  }
  return KXL_SUCCESS;
}

int CKxlQueryElement::readSpatialChildren(const Node* element) {
  if (!m_spatialFilters) return KXL_FAILURE;  // out of memory
  for (const Node* node = element->getFirstChild(); node; node = node->getNextSibling()) {
    if (node->getNodeType() != Node::ELEMENT_NODE) continue;
    auto* child = static_cast<const Node*>(node);
    int result = KXL_SUCCESS;
    if (!m_filterCoordSys && tagIs(child, "FILTERCOORDSYS")) {
      result = readChild<CKxlCoordSysElement>(child, &m_context, m_filterCoordSys);
    } else if (tagIs(child, "SPATIALFILTER")) {
      VemRef<CKxlSpatialFilterElement> filter(new CKxlSpatialFilterElement(&m_context));
      if (!filter) return KXL_FAILURE;  // out of memory
      result = filter->read(child);
      if (result == KXL_SUCCESS) m_spatialFilters->add(filter.get());
    }
    if (result != KXL_SUCCESS) return result;
  }
  return KXL_SUCCESS;
}

void CKxlQueryElement::markShapeField(const CVemUString& shapeField) {
  if (!m_subfields.isValid()) return;
  CVemUString marked;
  forEachName(m_subfields.getString(), [&](const CVemUString& name) {
    marked.append(name.isEqualTo(shapeField) ? CVemUString("#SHAPE#") : name);
    marked.append(u' ');
  });
  marked.trim();
  m_subfields.setString(marked);
}

void CKxlQueryElement::appendKxl(CVemUString& out, CFormatter* formatter) {
  const UChar* tag = m_isSpatial ? u"SPATIALQUERY" : u"QUERY";
  out.append(u'<');
  out.append(tag);
  // The subfields are always written, empty when none were given.
  appendKxlAttribute(out, u"subfields", m_subfields.getString());
  if (m_accuracy.isValid()) appendKxlAttribute(out, u"accuracy", m_accuracy.getText(formatter));
  if (m_joinTables.isValid()) appendKxlAttribute(out, u"jointables", m_joinTables.getString());
  if (m_joinExpression.isValid()) appendKxlAttribute(out, u"joinexpression", m_joinExpression.getString());
  if (m_where.isValid()) appendKxlAttribute(out, u"where", m_where.getString());
  if (m_orderBy.isValid()) appendKxlAttribute(out, u"order_by", m_orderBy.getString());
  if (m_featureLimit.isValid()) appendKxlAttribute(out, u"featurelimit", m_featureLimit.getString());
  if (m_searchOrder.isValid()) appendKxlAttribute(out, u"searchorder", m_searchOrder.getString());
  if (m_filterOperator.isValid()) appendKxlAttribute(out, u"filteroperator", m_filterOperator.getString());
  out.append(u" >\r\n");
  if (m_buffer) m_buffer->appendKxl(out, formatter);
  if (m_featureCoordSys) m_featureCoordSys->appendKxl(out, formatter);
  if (m_filterCoordSys) m_filterCoordSys->appendKxl(out, formatter);
  if (m_densify) m_densify->appendKxl(out, formatter);
  appendKxlList(out, m_spatialFilters.get(), formatter);
  out.append(u"</");
  out.append(tag);
  out.append(u">\r\n");
}

int createQueryElement(const Node* element, const CVemUString& fieldQualifier, const CKxlParseContext* context,
                       IKxlObject*& out) {
  auto* query = new CKxlQueryElement(fieldQualifier, context);
  out = query;
  if (!query) return KXL_FAILURE;  // out of memory
  return query->read(element);
}
