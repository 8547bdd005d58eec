// CVemPolylineImpl: the polyline feature geometry, any number of paths in a collection.
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemPathCollectionImpl.h"
#include "geomkit/geomkit_export.h"

class GEOMKIT_EXPORT CVemPolylineImpl : public IVemPolyline, public CVemEnvelopeMixin {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR
  // Shares the collection (one reference added).
  explicit CVemPolylineImpl(CVemPathCollectionImpl* paths);
  // A copy-constructed collection: the copy's paths are the same objects.
  CVemPolylineImpl(const CVemPolylineImpl& other);
  // No collection at all.
  CVemPolylineImpl();
  // n empty paths.
  explicit CVemPolylineImpl(unsigned long n);
  // Paths from a flat point array with part offsets; generalized when tolerance > 1e-16.
  CVemPolylineImpl(CVemPt* pts, unsigned long nPoints, unsigned long nParts, unsigned long* offsets, double tolerance);
  CVemPolylineImpl& operator=(const CVemPolylineImpl&) = delete;

  int equals(const IVemGeometry& other, const double& tolerance) const override { return 0; }
  IVemEnvelope* getEnvelope() const override { return envelope(); }
  // Every path's envelope, then the polyline's.
  void invalidateEnvelope() override;
  int isEmpty() const override;
  int getPartCount() const override;
  IVemGeometry* intersect(IVemPolygon* polygon) override;
  IVemGeometry* clip(IVemEnvelope* envelope) override;
  IVemPath* getPath(int index) const override;
  IVemPathCollection* getPaths() const override;
  void generalize(double tolerance) override;
  void densify(double tolerance) override;
  // A line part per path with points (paths without points are left out).
  long ConvertToVexelShape(void* shape) const override;

  CVemPathImpl* getIfsPath(int index) const;
  // Appends copies of the other's paths: 1, or 0 when it has none to give.
  int addPolyline(IVemPolyline* other);

  void* queryInterface(long id) override;
  IVemObject* clone() const override;
  void makeEnvelope() const override;

 protected:
  ~CVemPolylineImpl() override = default;

 private:
  VemRef<CVemPathCollectionImpl> m_paths;
};
