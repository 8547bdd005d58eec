// CVemPointCoordSysApplicator: converts the points geometries hand it between two systems.
#include "coordsys/CVemPointCoordSysApplicator.h"

#include "coordsys/IVemCoordSys.h"
#include "corekit/VemInterfaceIds.h"

CVemPointCoordSysApplicator::CVemPointCoordSysApplicator(IVemCoordSys& from, IVemCoordSys& to)
    : m_from(&from), m_to(&to) {
  m_from->addRef();
  m_to->addRef();
}

CVemPointCoordSysApplicator::~CVemPointCoordSysApplicator() {
  if (m_from) m_from->release();
  if (m_to) m_to->release();
}

void CVemPointCoordSysApplicator::release() {
  if (--m_refCount == 0) delete this;
}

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

IVemCoordSys* CVemPointCoordSysApplicator::getToCoordSys() {
  if (m_to) m_to->addRef();
  return m_to;
}

IVemCoordSys* CVemPointCoordSysApplicator::getFromCoordSys() {
  if (m_from) m_from->addRef();
  return m_from;
}
