// CVemPathImpl: one connected sequence of vertices over a shared point collection.
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemEnvelopeMixin.h"
#include "geomkit/CVemPointCollectionImpl.h"
#include "geomkit/geomkit_export.h"

class GEOMKIT_EXPORT CVemPathImpl : public IVemPath, public CVemEnvelopeMixin {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR
  CVemPathImpl();
  // A copy of the other's points (and of its cached envelope).
  CVemPathImpl(const CVemPathImpl& other);
  // A copy of the other path's points; empty for null.
  explicit CVemPathImpl(IVemPath* other);
  CVemPathImpl(CVemPt* pts, unsigned long n, int adopt);
  // Shares the collection (one reference added); null allowed.
  explicit CVemPathImpl(CVemPointCollectionImpl* points);
  // Drops its own collection and shares the other's; the envelope is rebuilt.
  CVemPathImpl& operator=(const CVemPathImpl& other);

  // The collection copies the points, then the envelope is rebuilt.
  void set(CVemPt* pts, unsigned long n);
  CVemPointCollectionImpl* getIfsPoints2() const;
  // Forwarded to the collection; the envelope is left alone.
  void generalize(double tolerance);
  void densify(double tolerance);

  int equals(const IVemGeometry& other, const double& tolerance) const override { return 0; }
  IVemEnvelope* getEnvelope() const override { return envelope(); }
  void invalidateEnvelope() override { CVemEnvelopeMixin::invalidateEnvelope(); }
  int isEmpty() const override;
  IVemPointCollection* getPoints() const override { return getIfsPoints2(); }

  void* queryInterface(long id) override;
  IVemObject* clone() const override;
  void makeEnvelope() const override;

 protected:
  ~CVemPathImpl() override = default;

 private:
  VemRef<CVemPointCollectionImpl> m_points;
};
