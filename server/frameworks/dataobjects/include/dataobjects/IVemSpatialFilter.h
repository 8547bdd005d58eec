// IVemSpatialFilter, a geometry that features must meet in a given relation, and
// IVemSpatialFilterEnum, the walk over the filters of a spatial query.
#pragma once
#include "corekit/IVemObject.h"
#include "dataobjects/dataobjects_export.h"
#include "geomkit/VemFeatureTypes.h"

class IVemGeometry;

class DATAOBJECTS_EXPORT IVemSpatialFilter : public IVemObject {
 public:
  // With a reference.
  virtual IVemGeometry* getGeometry() const = 0;
  virtual VemSpatialRelationType getSpatialRelation() const = 0;
  // Null is ignored.
  virtual void setGeometry(IVemGeometry* geometry) = 0;
  virtual void setSpatialRelation(VemSpatialRelationType relation) = 0;
  virtual void setClipToFilter(int clip) = 0;
  virtual int getClipToFilter() = 0;

 protected:
  ~IVemSpatialFilter() override;
};

class DATAOBJECTS_EXPORT IVemSpatialFilterEnum : public IVemObject {
 public:
  // The next filter with a reference; null after the last.
  virtual IVemSpatialFilter* next() = 0;
  virtual void reset() = 0;

 protected:
  ~IVemSpatialFilterEnum() override;
};
