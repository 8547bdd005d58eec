// CVemPointCoordSysApplicator: the point applicator that converts a geometry's points from one
// coordinate system to another.
#pragma once
#include "coordsys/IVemCoordSys.h"
#include "coordsys/coordsys_export.h"
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "corekit/VemRefCount.h"
#include "geomkit/IVemPointApplicator.h"

class COORDSYS_EXPORT CVemPointCoordSysApplicator : public IVemPointApplicator {
 public:
  VEM_CLASS_ALLOCATOR
  VEM_REFCOUNT_IMPL
  // Holds one reference to each system.
  CVemPointCoordSysApplicator(IVemCoordSys& from, IVemCoordSys& to);
  CVemPointCoordSysApplicator(const CVemPointCoordSysApplicator&) = delete;
  CVemPointCoordSysApplicator& operator=(const CVemPointCoordSysApplicator&) = delete;

  // 50 and 24 answer this object with a new reference.
  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }

  int apply(CVemPt* points, int count) override;
  int apply(CVemPt& point) override;
  // The systems with one more reference; null when absent.
  IVemCoordSys* getToCoordSys() override;
  IVemCoordSys* getFromCoordSys() override;

 protected:
  // An applicator without systems; apply leaves points alone.
  CVemPointCoordSysApplicator() = default;
  ~CVemPointCoordSysApplicator() override = default;

 private:
  VemRef<IVemCoordSys> m_from;
  VemRef<IVemCoordSys> m_to;
};
