// CKxlSpatialQuery: reading the spatial filters, making the spatial data query, merging and
// writing back.
#include "requestobjects/CKxlSpatialQuery.h"

#include "KxlReport.h"
#include "dataobjects/CVemSpatialQueryImpl.h"
#include "requestparser/CKxlQueryElement.h"

CKxlSpatialQuery::~CKxlSpatialQuery() = default;

bool CKxlSpatialQuery::read(IKxlObject* element) {
  VemRef<IKxlQuery> query = VemRef<IKxlQuery>::query(element, IID_IKxlQuery);
  if (!query || !CKxlQuery::read(query.get())) return false;
  if (m_filterCoordSys) {
    VemRef<IVemCoordSys> system(m_filterCoordSys->getVemCoordSys());
    if (system) m_mapUnits = system->getClosestKnownUnits();
  }
  VemRef<CVemObjectList> filters(query->getSpatialFilters());
  const int count = filters ? filters->getCount() : 0;
  m_filters.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    VemRef<IVemObject> entry(filters->getAt(i));
    VemRef<IKxlObject> child = VemRef<IKxlObject>::query(entry.get(), IID_IKxlObject);
    VemRef<CKxlSpatialFilter> filter(new CKxlSpatialFilter(m_filterCoordSys.get(), m_mapUnits));
    if (!filter || !filter->read(child.get())) return false;
    m_filters.push_back(std::move(filter));
  }
  return true;
}

CKxlSpatialQuery* CKxlSpatialQuery::castToSpatialQuery() {
  addRef();
  return this;
}

CKxlSpatialFilter* CKxlSpatialQuery::getSpatialFilter(int index) {
  if (index < 0 || index >= getSpatialFilterCount()) return nullptr;
  return m_filters[static_cast<size_t>(index)].shareRef();
}

IVemSpatialQuery* CKxlSpatialQuery::getVemSpatialQuery() {
  if (m_refused) {
    kxlobjects::report(kxlobjects::kReportError, "msgNODATAQUERY", m_whereClause);
    return nullptr;
  }
  VemRef<CVemSpatialQueryImpl> query(new CVemSpatialQueryImpl(m_subfields, m_whereClause, m_orderBy));
  if (!query) return nullptr;
  setQuery(query.get());
  for (const VemRef<CKxlSpatialFilter>& filter : m_filters) {
    VemRef<IVemSpatialFilter> data(filter->getVemSpatialFilter());
    query->addSpatialFilter(data.get());
  }
  return query.detach();
}

IVemQuery* CKxlSpatialQuery::getVemQuery() { return getVemSpatialQuery(); }

void CKxlSpatialQuery::densifyFilters() {
  if (m_filterDensifyTolerance <= 0) return;
  for (const VemRef<CKxlSpatialFilter>& filter : m_filters) filter->densify(m_filterDensifyTolerance);
}

void CKxlSpatialQuery::merge(CKxlQuery* other) {
  // A query merged into itself would only repeat its own restriction.
  if (!other || other == this) return;
  CKxlQuery::merge(other);
  VemRef<CKxlSpatialQuery> spatial(other->castToSpatialQuery());
  if (!spatial) return;
  m_filters.reserve(m_filters.size() + spatial->m_filters.size());
  for (const VemRef<CKxlSpatialFilter>& filter : spatial->m_filters) m_filters.push_back(filter);
}

void CKxlSpatialQuery::appendBody(CVemUString& out, bool withCoordSys) {
  out.append(u"<SPATIALQUERY", -1);
  appendCommonAttributes(out);
  out.append(u" accuracy=\"", -1);
  kxlobjects::appendFormatted(out, "%g", m_accuracy);
  out.append(u"\">\r\n", -1);
  if (withCoordSys) {
    for (CKxlCoordSys* coordSys : {m_featureCoordSys.get(), m_filterCoordSys.get()}) {
      if (!coordSys) continue;
      coordSys->toString(out);
      out.append(u"\r\n", -1);
    }
  }
  if (m_buffer) {
    m_buffer->toString(out);
    out.append(u"\r\n", -1);
  }
  for (const VemRef<CKxlSpatialFilter>& filter : m_filters) {
    filter->toString(out);
    out.append(u"\r\n", -1);
  }
  out.append(u"</SPATIALQUERY>", -1);
}

void CKxlSpatialQuery::toString(CVemUString& out) { appendBody(out, true); }

bool CKxlSpatialQuery::getFSInfo(CVemUString& out) {
  appendBody(out, false);
  return true;
}
