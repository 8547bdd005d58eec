// CVemQueryBase: the accuracy locale and the two coordinate systems of every query.
#include "dataobjects/CVemQueryBase.h"

#include "coordsys/CVemCoordSys.h"
#include "dataobjects/IVemQuery.h"

namespace {

// Adds the reference to the new system before the old one goes, so setting the held
// system again is safe; null is ignored.
void replaceCoordSys(IVemCoordSys*& slot, IVemCoordSys* fresh) {
  if (!fresh) return;
  fresh->addRef();
  if (slot) slot->release();
  slot = fresh;
}

}  // namespace

template <class Base>
CVemQueryBase<Base>::CVemQueryBase(const CVemUString& subFields, const CVemUString& whereClause,
                                   const CVemUString& orderBy)
    : m_subFields(subFields),
      m_whereClause(whereClause),
      m_orderBy(orderBy),
      m_coordSys(new CVemCoordSys),
      m_featureCoordSys(new CVemCoordSys) {}

template <class Base>
CVemQueryBase<Base>::~CVemQueryBase() {
  if (m_coordSys) m_coordSys->release();
  if (m_featureCoordSys) m_featureCoordSys->release();
}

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

template <class Base>
void CVemQueryBase<Base>::setCoordSys(IVemCoordSys* coordSys) {
  replaceCoordSys(m_coordSys, coordSys);
}

template <class Base>
IVemCoordSys* CVemQueryBase<Base>::getCoordSys() const {
  if (m_coordSys) m_coordSys->addRef();
  return m_coordSys;
}

template <class Base>
void CVemQueryBase<Base>::setFeatureCoordSys(IVemCoordSys* coordSys) {
  replaceCoordSys(m_featureCoordSys, coordSys);
}

template <class Base>
IVemCoordSys* CVemQueryBase<Base>::getFeatureCoordSys() const {
  if (m_featureCoordSys) m_featureCoordSys->addRef();
  return m_featureCoordSys;
}

template class CVemQueryBase<IVemQuery>;
template class CVemQueryBase<IVemSpatialQuery>;
