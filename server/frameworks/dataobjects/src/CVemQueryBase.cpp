// CVemQueryBase: the accuracy locale and the two coordinate systems of every query.
#include "dataobjects/CVemQueryBase.h"

#include "coordsys/CVemCoordSys.h"
#include "dataobjects/IVemQuery.h"

template <class Base>
CVemQueryBase<Base>::CVemQueryBase(const CVemUString& subFields, const CVemUString& whereClause,
                                   const CVemUString& orderBy)
    : m_subFields(subFields),
      m_whereClause(whereClause),
      m_orderBy(orderBy),
      m_coordSys(new CVemCoordSys),
      m_featureCoordSys(new CVemCoordSys) {}

template <class Base>
CVemQueryBase<Base>::~CVemQueryBase() = default;

template <class Base>
void CVemQueryBase<Base>::setAccuracyLocale(const CVemPt& point) {
  m_accuracyLocale = point;
  m_accuracyLocaleSet = 1;
}

template <class Base>
int CVemQueryBase<Base>::getAccuracyLocale(CVemPt& point) const {
  if (m_accuracyLocaleSet) point = m_accuracyLocale;
  return m_accuracyLocaleSet;
}

// Null is ignored: a query always has both systems.
template <class Base>
void CVemQueryBase<Base>::setCoordSys(IVemCoordSys* coordSys) {
  if (coordSys) m_coordSys.assignShared(coordSys);
}

template <class Base>
IVemCoordSys* CVemQueryBase<Base>::getCoordSys() const {
  return m_coordSys.shareRef();
}

template <class Base>
void CVemQueryBase<Base>::setFeatureCoordSys(IVemCoordSys* coordSys) {
  if (coordSys) m_featureCoordSys.assignShared(coordSys);
}

template <class Base>
IVemCoordSys* CVemQueryBase<Base>::getFeatureCoordSys() const {
  return m_featureCoordSys.shareRef();
}

template class CVemQueryBase<IVemQuery>;
template class CVemQueryBase<IVemSpatialQuery>;
