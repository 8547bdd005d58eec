// CVemMultiPointImpl: the multipoint feature geometry over a shared point collection.
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemEnvelopeMixin.h"
#include "geomkit/CVemPointCollectionImpl.h"
#include "geomkit/geomkit_export.h"

class GEOMKIT_EXPORT CVemMultiPointImpl : public IVemMultiPoint, public CVemEnvelopeMixin {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR
  CVemMultiPointImpl();
  CVemMultiPointImpl(const CVemMultiPointImpl& other);
  // Shares the collection (one reference added).
  explicit CVemMultiPointImpl(CVemPointCollectionImpl* points);
  CVemMultiPointImpl(CVemPt* pts, unsigned long n, int adopt);
  CVemMultiPointImpl& operator=(const CVemMultiPointImpl&) = delete;

  int equals(const IVemGeometry& other, const double& tolerance) const override { return 0; }
  IVemEnvelope* getEnvelope() const override { return envelope(); }
  void invalidateEnvelope() override { CVemEnvelopeMixin::invalidateEnvelope(); }
  int isEmpty() const override;
  int getPartCount() const override;
  IVemGeometry* intersect(IVemPolygon* polygon) override;
  IVemGeometry* clip(IVemEnvelope* envelope) override;
  IVemPoint* getPoint(int index) const override;
  IVemPointCollection* getPoints() const override;
  long ConvertToVexelShape(void* shape) const override;

  // Appends the other's points and rebuilds the envelope: 1, or 0 when there are none to take.
  int addPoint(IVemMultiPoint* other);

  void* queryInterface(long id) override;
  IVemObject* clone() const override;
  void makeEnvelope() const override;

 protected:
  ~CVemMultiPointImpl() override = default;

 private:
  VemRef<CVemPointCollectionImpl> m_points;
};
