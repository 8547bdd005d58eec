// CVemFeatureBuffer: collects feature geometries and builds the one polygon that
// covers all of them at the buffer distance (the buffer requests of the services).
#pragma once
#include "corekit/IVemObject.h"
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "geomkit/IVemGeometry.h"
#include "geomkit/VemFeatureTypes.h"
#include "geomkit/geomkit_export.h"

class CVemObjectList;

class GEOMKIT_EXPORT CVemFeatureBuffer : public IVemObject {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR
  // The feature type and the smoothing are kept for the callers; the buffer does not
  // read them.
  CVemFeatureBuffer(VemFeatureType type, double distance, double smoothEdges);
  CVemFeatureBuffer(const CVemFeatureBuffer&) = delete;
  CVemFeatureBuffer& operator=(const CVemFeatureBuffer&) = delete;

  // 1 after keeping the geometry (one reference added); 0 for null.
  int addFeature(IVemFeatureGeometry* geometry);
  // The buffer polygon of every geometry added (new reference), or null when there is
  // none or it is no polygon.
  IVemPolygon* buildBuffer();

  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }

 protected:
  ~CVemFeatureBuffer() override;

 private:
  VemRef<CVemObjectList> m_geometries;
  [[maybe_unused]] VemFeatureType m_featureType;
  double m_distance;
  [[maybe_unused]] double m_smoothEdges;
};
