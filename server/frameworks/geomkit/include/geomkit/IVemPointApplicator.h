// IVemPointApplicator: rewrites coordinates in place (the coordinate-system library
// projects through it); geometries only hand it their point arrays.
#pragma once
#include "corekit/IVemObject.h"
#include "geomkit/CVemPt.h"
#include "geomkit/geomkit_export.h"

class IVemCoordSys;

class GEOMKIT_EXPORT IVemPointApplicator : public IVemObject {
 public:
  virtual int apply(CVemPt* points, int count) = 0;
  virtual int apply(CVemPt& point) = 0;
  virtual IVemCoordSys* getToCoordSys() = 0;
  virtual IVemCoordSys* getFromCoordSys() = 0;

 protected:
  ~IVemPointApplicator() override;
};
