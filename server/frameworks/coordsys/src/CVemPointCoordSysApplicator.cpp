// CVemPointCoordSysApplicator: converts the points geometries hand it between two systems.
#include "coordsys/CVemPointCoordSysApplicator.h"

#include "corekit/VemInterfaceIds.h"

CVemPointCoordSysApplicator::CVemPointCoordSysApplicator(IVemCoordSys& from, IVemCoordSys& to)
    : m_from(VemRef<IVemCoordSys>::share(&from)), m_to(VemRef<IVemCoordSys>::share(&to)) {}

void* CVemPointCoordSysApplicator::queryInterface(long id) {
  if (id == IID_IVemPointApplicator) {
    addRef();
    return static_cast<IVemPointApplicator*>(this);
  }
  if (id == IID_IVemObject) {
    addRef();
    return static_cast<IVemObject*>(this);
  }
  return nullptr;
}

int CVemPointCoordSysApplicator::apply(CVemPt* points, int count) {
  return m_from && m_to ? m_from->convert(points, count, *m_to) : count;
}

int CVemPointCoordSysApplicator::apply(CVemPt& point) { return m_from && m_to ? m_from->convert(point, *m_to) : 1; }

IVemCoordSys* CVemPointCoordSysApplicator::getToCoordSys() { return m_to.shareRef(); }

IVemCoordSys* CVemPointCoordSysApplicator::getFromCoordSys() { return m_from.shareRef(); }
