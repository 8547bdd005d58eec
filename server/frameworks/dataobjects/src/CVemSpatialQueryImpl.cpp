// CVemSpatialQueryImpl: the filter array, the merge of filters across coordinate systems,
// and the deep clone.
#include "dataobjects/CVemSpatialQueryImpl.h"

#include <vector>

#include "QueryMerge.h"
#include "coordsys/CVemPointCoordSysApplicator.h"
#include "coordsys/IVemCoordSys.h"
#include "coordsys/VemProjectionPipelines.h"
#include "corekit/VemRef.h"
#include "dataobjects/CVemObjectCollectionImpl.h"
#include "dataobjects/CVemSpatialFilterEnumImpl.h"
#include "dataobjects/IVemSpatialFilter.h"
#include "geomkit/IVemGeometry.h"

namespace {

// Carries the filter's geometry from `from` to `to` and gives the result to the filter. A
// copy is projected, since the pipeline works in place and the geometry may be held
// elsewhere: a geometry that cannot be projected stays exactly as it was.
void projectFilter(IVemSpatialFilter& filter, IVemCoordSys& from, IVemCoordSys& to) {
  VemRef<IVemGeometry> geometry(filter.getGeometry());
  if (!geometry) return;
  VemRef<IVemObject> copied(geometry->clone());
  VemRef<IVemGeometry> copy = VemRef<IVemGeometry>::query(copied.get(), IID_IVemGeometry);
  if (!copy) copy = geometry;
  VemRef<CVemPointCoordSysApplicator> applicator(new CVemPointCoordSysApplicator(from, to));
  VemRef<IVemGeometry> projected(FilterGeometryApplicator(copy.get(), *applicator));
  if (projected) filter.setGeometry(projected.get());
}

}  // namespace

CVemSpatialQueryImpl::CVemSpatialQueryImpl(const CVemUString& subFields, const CVemUString& whereClause,
                                           const CVemUString& orderBy)
    : CVemQueryBase<IVemSpatialQuery>(subFields, whereClause, orderBy), m_filters(new CVemSpatialFilterArrayImpl) {}

CVemSpatialQueryImpl::~CVemSpatialQueryImpl() = default;

void CVemSpatialQueryImpl::addSpatialFilter(IVemSpatialFilter* filter) {
  if (filter) m_filters->add(filter);
}

IVemSpatialFilterEnum* CVemSpatialQueryImpl::getSpatialFilters() const {
  return new CVemSpatialFilterEnumImpl(*m_filters);
}

void CVemSpatialQueryImpl::removeAllSpatialFilters() { m_filters.reset(new CVemSpatialFilterArrayImpl); }

void CVemSpatialQueryImpl::merge(IVemQuery* other) {
  if (!other) return;
  dataobjects::mergeQueryTexts(*this, *other);
  VemRef<IVemSpatialQuery> spatial = VemRef<IVemSpatialQuery>::query(other, IID_IVemSpatialQuery);
  if (!spatial) return;
  VemRef<IVemCoordSys> otherSystem(spatial->getCoordSys());
  VemRef<IVemSpatialFilterEnum> filters(spatial->getSpatialFilters());
  if (!filters) return;
  filters->reset();
  // Taken first and appended afterwards: merging a query with itself (or with a query over
  // the same array) would otherwise meet its own appended filters and never end.
  std::vector<VemRef<IVemSpatialFilter>> taken;
  while (IVemSpatialFilter* filter = filters->next()) taken.emplace_back(filter);
  const bool project = otherSystem && !otherSystem->isEqual(m_coordSys.get());
  for (VemRef<IVemSpatialFilter>& filter : taken) {
    if (project) projectFilter(*filter, *otherSystem, *m_coordSys);
    addSpatialFilter(filter.get());
  }
}

void* CVemSpatialQueryImpl::queryInterface(long id) {
  if (id != IID_IVemSpatialQuery && id != IID_IVemQuery && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemSpatialQuery*>(this);
}

IVemObject* CVemSpatialQueryImpl::clone() const { return static_cast<IVemSpatialQuery*>(copy()); }

CVemSpatialQueryImpl* CVemSpatialQueryImpl::copy() const {
  CVemSpatialQueryImpl* copy = new CVemSpatialQueryImpl(m_subFields, m_whereClause, m_orderBy);
  copy->m_accuracy = m_accuracy;
  copy->m_searchOrder = m_searchOrder;
  copy->m_clipMode = m_clipMode;
  copy->m_filters.reset(new CVemSpatialFilterArrayImpl(*m_filters));
  return copy;
}
