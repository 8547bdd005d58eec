// CVemQueryImpl: merge, clone and the interface ids of the attribute query.
#include "dataobjects/CVemQueryImpl.h"

#include "QueryMerge.h"

CVemQueryImpl::CVemQueryImpl(const CVemUString& subFields, const CVemUString& whereClause, const CVemUString& orderBy)
    : CVemQueryBase<IVemQuery>(subFields, whereClause, orderBy) {}

CVemQueryImpl::~CVemQueryImpl() = default;

void CVemQueryImpl::merge(IVemQuery* other) {
  if (other) dataobjects::mergeQueryTexts(*this, *other);
}

void* CVemQueryImpl::queryInterface(long id) {
  if (id != IID_IVemQuery && id != IID_IVemObject) return nullptr;
  addRef();
  return static_cast<IVemQuery*>(this);
}

IVemObject* CVemQueryImpl::clone() const {
  CVemQueryImpl* copy = new CVemQueryImpl(m_subFields, m_whereClause, m_orderBy);
  copy->m_searchOrder = m_searchOrder;
  return static_cast<IVemQuery*>(copy);
}
