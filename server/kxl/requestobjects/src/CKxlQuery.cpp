// CKxlQuery: reading a query element, making its data query, merging a standing query into
// it and writing it back.
#include "requestobjects/CKxlQuery.h"

#include "KxlReport.h"
#include "dataobjects/CVemQueryImpl.h"
#include "dataobjects/VemQueryFunctions.h"
#include "dataobjects/WhereClause.h"
#include "requestobjects/CKxlSpatialQuery.h"
#include "requestparser/CKxlBufferElement.h"
#include "requestparser/CKxlQueryElement.h"

namespace {

void copyIfSet(CKxlValue& value, CVemUString& out) {
  if (value.isValid()) out = value.getString();
}

VemRef<CKxlCoordSys> readCoordSys(IKxlCoordSys* element) {
  if (!element) return VemRef<CKxlCoordSys>();
  VemRef<CKxlCoordSys> coordSys(new CKxlCoordSys);
  if (!coordSys || !coordSys->read(element)) return VemRef<CKxlCoordSys>();
  return coordSys;
}

// One side of a merged where clause. A configuration's clause stands as written; when the
// grammar cannot read it (a database's own dialect) a line break ends it before the ")", so
// that a line comment of that dialect cannot take in the rest. Any other clause stands only
// in the text the grammar writes for it; false, with `refusal` set, when the grammar refuses it.
bool mergedSide(const CVemUString& clause, bool fromConfiguration, CVemUString& side,
                dataobjects::WhereRefusal& refusal) {
  dataobjects::WhereClause reader;
  const bool readable = reader.read(clause);
  if (fromConfiguration) {
    side = clause;
    if (!readable) side.append(u'\n');
    return true;
  }
  if (!readable) {
    refusal = reader.refusal();
    return false;
  }
  side.remove();
  reader.write(side);
  return true;
}

}  // namespace

CKxlQuery::CKxlQuery(int mapUnits) : m_mapUnits(mapUnits == 0 ? 1 : mapUnits) {}

CKxlQuery::~CKxlQuery() = default;

bool CKxlQuery::read(IKxlObject* element) {
  VemRef<IKxlQuery> query = VemRef<IKxlQuery>::query(element, IID_IKxlQuery);
  if (!query) return false;
  copyIfSet(query->getJoinTables(), m_joinTables);
  copyIfSet(query->getJoinExpression(), m_joinExpression);
  m_subfields = query->getSubfields().isValid() ? query->getSubfields().getString() : CVemUString("#ALL#");
  copyIfSet(query->getWhere(), m_whereWritten);
  copyIfSet(query->getOrderBy(), m_orderBy);
  copyIfSet(query->getSearchOrder(), m_searchOrder);
  copyIfSet(query->getFilterOperator(), m_filterOperator);
  m_accuracy = query->getAccuracy().isValid() ? query->getAccuracy().getDouble() : 0;
  m_featureLimit = query->getFeatureLimit().isValid() ? static_cast<int>(query->getFeatureLimit().getLong()) : -1;
  m_whereClause = m_whereWritten;
  m_whereClause.unEscape();

  VemRef<IKxlBuffer> buffer(query->getBuffer());
  if (buffer) {
    m_buffer.reset(new CKxlBuffer(m_mapUnits));
    if (m_buffer && !m_buffer->read(buffer.get())) m_buffer.reset();
  }
  m_featureCoordSys = readCoordSys(VemRef<IKxlCoordSys>(query->getFeatureCoordSys()).get());
  m_filterCoordSys = readCoordSys(VemRef<IKxlCoordSys>(query->getFilterCoordSys()).get());
  VemRef<IKxlDensify> filterDensify(query->getFilterDensify());
  if (filterDensify) m_filterDensifyTolerance = filterDensify->getTolerance()->getDouble();
  VemRef<IKxlDensify> densify(query->getDensify());
  if (densify) m_densifyTolerance = densify->getTolerance()->getDouble();
  return true;
}

void CKxlQuery::setWhereClause(const CVemUString& text) {
  m_whereWritten = text;
  m_whereClause = text;
  m_whereClause.unEscape();
}

void CKxlQuery::setQuery(IVemQuery* query) {
  if (!query) return;
  query->setAccuracy(m_accuracy);
  query->setJoinTables(m_joinTables);
  query->setJoinExpression(m_joinExpression);
  query->setDensifyTolerance(m_densifyTolerance);
  if (m_searchOrder.length() > 0) {
    // Exact texts: a search order that differs in case is none the data sources know.
    if (m_searchOrder == CVemUString("optimize")) {
      query->setSearchOrder(VemSearchOrderOptimize);
    } else if (m_searchOrder == CVemUString("spatialfirst")) {
      query->setSearchOrder(VemSearchOrderSpatialFirst);
    } else if (m_searchOrder == CVemUString("attributefirst")) {
      query->setSearchOrder(VemSearchOrderAttributeFirst);
    }
  }
  if (m_featureCoordSys) {
    VemRef<IVemCoordSys> system(m_featureCoordSys->getVemCoordSys());
    query->setFeatureCoordSys(system.get());
  }
  if (m_filterCoordSys) {
    VemRef<IVemCoordSys> system(m_filterCoordSys->getVemCoordSys());
    query->setCoordSys(system.get());
  }
}

IVemQuery* CKxlQuery::getVemQuery() {
  if (m_refused) {
    kxlobjects::report(kxlobjects::kReportError, "msgNODATAQUERY", m_whereClause);
    return nullptr;
  }
  VemRef<CVemQueryImpl> query(new CVemQueryImpl(m_subfields, m_whereClause, m_orderBy));
  if (!query) return nullptr;
  setQuery(query.get());
  return query.detach();
}

void CKxlQuery::merge(CKxlQuery* other) {
  // A query merged into itself would only repeat its own restriction.
  if (!other || other == this) return;
  m_subfields = mergeSubfields(m_subfields, other->m_subfields);
  if (other->m_joinTables.length() > 0) {
    if (m_joinTables.length() > 0) m_joinTables.append(u' ');
    m_joinTables.append(other->m_joinTables);
  }
  if (other->m_joinExpression.length() > 0) {
    if (m_joinExpression.length() > 0) m_joinExpression.append(u';');
    m_joinExpression.append(other->m_joinExpression);
  }
  if (other->m_whereClause.length() > 0) {
    dataobjects::WhereRefusal refusal;
    CVemUString otherSide, ownSide;
    bool accepted = mergedSide(other->m_whereClause, other->m_fromConfiguration, otherSide, refusal);
    const CVemUString* refused = &other->m_whereClause;
    if (accepted && m_whereWritten.length() > 0) {
      accepted = mergedSide(m_whereClause, m_fromConfiguration, ownSide, refusal);
      refused = &m_whereClause;
    }
    if (!accepted) {
      m_refused = true;
      kxlobjects::report(kxlobjects::kReportError, "msgWHEREREFUSED", *refused, refusal.describe());
    } else {
      CVemUString merged;
      if (m_whereWritten.length() > 0) {
        merged.append(u'(').append(ownSide).append(u") AND (", -1).append(otherSide).append(u')');
      } else {
        merged = otherSide;
      }
      // Both sides are already free of XML escapes: the merged text is the clause itself.
      m_whereWritten = merged;
      m_whereClause = merged;
    }
  }
  if (other->m_searchOrder.length() > 0) m_searchOrder = other->m_searchOrder;
  m_filterOperator = other->m_filterOperator;
  if (m_orderBy.length() == 0) m_orderBy = other->m_orderBy;
}

void CKxlQuery::appendCommonAttributes(CVemUString& out) const {
  kxlobjects::appendAttribute(out, "where", m_whereWritten);
  kxlobjects::appendAttribute(out, "jointables", m_joinTables);
  kxlobjects::appendAttribute(out, "joinexpression", m_joinExpression);
  kxlobjects::appendAttribute(out, "subfields", m_subfields);
}

void CKxlQuery::toString(CVemUString& out) {
  out.append(u"<QUERY", -1);
  appendCommonAttributes(out);
  kxlobjects::appendAttribute(out, "order_by", m_orderBy);
  out.append(u' ');
  if (m_featureLimit > 0) {
    out.append(u"featurelimit=\"", -1);
    kxlobjects::appendFormatted(out, "%d", m_featureLimit);
    out.append(u"\" ", -1);
  }
  out.append(u"accuracy=\"", -1);
  kxlobjects::appendFormatted(out, "%g", m_accuracy);
  out.append(u"\">\r\n", -1);
  for (CKxlObject* child :
       {static_cast<CKxlObject*>(m_featureCoordSys.get()), static_cast<CKxlObject*>(m_filterCoordSys.get()),
        static_cast<CKxlObject*>(m_buffer.get())}) {
    if (!child) continue;
    child->toString(out);
    out.append(u"\r\n", -1);
  }
  out.append(u"</QUERY>", -1);
}

void CKxlQuery::appendFSInfoAttributes(CVemUString& out) const {
  kxlobjects::appendAttribute(out, "where", m_whereWritten);
  if (m_joinTables.length() > 0) {
    kxlobjects::appendAttribute(out, "jointables", m_joinTables);
    kxlobjects::appendAttribute(out, "joinexpression", m_joinExpression);
  }
  if (m_orderBy.length() > 0) kxlobjects::appendAttribute(out, "orderby", m_orderBy);
}

bool CKxlQuery::getFSInfo(CVemUString& out) {
  out.append(u"<QUERY", -1);
  appendFSInfoAttributes(out);
  out.append(u" />", -1);
  return true;
}
