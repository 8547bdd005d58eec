// CVemRingImpl: a closed path. Rings close themselves when built from open point lists,
// count as holes when counter-clockwise, and cache their centroid and area.
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemPathImpl.h"
#include "geomkit/geomkit_export.h"

class GEOMKIT_EXPORT CVemRingImpl : public IVemRing, public CVemEnvelopeMixin {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR
  CVemRingImpl();
  // Deep: the path's points and the exterior ring are copied too.
  CVemRingImpl(const CVemRingImpl& other);
  // Closes the points when the last misses the first; a negative area makes it a hole.
  CVemRingImpl(CVemPt* pts, unsigned long n, int adopt);
  // Shares the path (no closing); a negative area makes it a hole.
  explicit CVemRingImpl(CVemPathImpl* path);
  // Shares the path of closed points whose orientation the caller knows: a hole when
  // `interior` is set (no closing, no orientation test; the points may be written after).
  CVemRingImpl(CVemPathImpl* path, int interior);
  // A copy of the other's points, exterior and hole flag (no closing, no orientation test).
  explicit CVemRingImpl(IVemRing* other);
  CVemRingImpl& operator=(const CVemRingImpl&) = delete;

  // New points (copied, closed), rebuilt envelope; a negative area marks it a hole
  // (a hole stays one).
  void set(CVemPt* pts, unsigned long n);
  CVemPointCollectionImpl* getIfsPoints2() const;
  // Marks the ring a hole of `exterior` (null allowed).
  void setExteriorRing(CVemRingImpl* exterior);
  void generalize(double tolerance);
  void densify(double tolerance);

  int equals(const IVemGeometry& other, const double& tolerance) const override { return 0; }
  IVemEnvelope* getEnvelope() const override { return envelope(); }
  // The path's envelope, then the ring's; the centroid cache is dropped.
  void invalidateEnvelope() override;
  int isEmpty() const override;
  IVemPointCollection* getPoints() const override { return getIfsPoints2(); }
  IVemRing* getExterior() const override;
  int isInterior() const override { return m_interior; }
  int getCentroid(double& x, double& y, double& area) override;

  void* queryInterface(long id) override;
  IVemObject* clone() const override;
  void makeEnvelope() const override;

 protected:
  ~CVemRingImpl() override = default;

 private:
  GEOMKIT_NO_EXPORT void setClosed(CVemPt* pts, unsigned long n, int adopt);
  GEOMKIT_NO_EXPORT bool hasNegativeArea();

  VemRef<CVemPathImpl> m_path;
  VemRef<CVemRingImpl> m_exterior;
  int m_interior = 0;
  double m_centroidX = 0.0;
  double m_centroidY = 0.0;
  double m_area = 0.0;
  int m_centroidValid = 0;
};
