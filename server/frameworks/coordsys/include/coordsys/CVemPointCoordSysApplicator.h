// CVemPointCoordSysApplicator: the point applicator that converts a geometry's points from one
// coordinate system to another.
#pragma once
#include <cstdint>

#include "corekit/VemMemory.h"
#include "geomkit/IVemPointApplicator.h"

class CVemPointCoordSysApplicator : public IVemPointApplicator {
 public:
  VEM_CLASS_ALLOCATOR
  // Holds one reference to each system.
  CVemPointCoordSysApplicator(IVemCoordSys& from, IVemCoordSys& to);
  CVemPointCoordSysApplicator(const CVemPointCoordSysApplicator&) = delete;
  CVemPointCoordSysApplicator& operator=(const CVemPointCoordSysApplicator&) = delete;

  // Counted without a lock: an applicator is not shared between threads.
  void addRef() override { ++m_refCount; }
  void release() override;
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
  ~CVemPointCoordSysApplicator() override;

 private:
  int32_t m_refCount = 1;
  IVemCoordSys* m_from = nullptr;
  IVemCoordSys* m_to = nullptr;
};
