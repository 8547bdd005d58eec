// CVemPolygonImpl: the polygon feature geometry, rings in a collection, built from flat
// point arrays with part offsets (and subpart offsets: one ring per subpart).
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "geomkit/CVemRingCollectionImpl.h"
#include "geomkit/PointCollection.h"
#include "geomkit/geomkit_export.h"

class GEOMKIT_EXPORT CVemPolygonImpl : public IVemPolygon, public CVemEnvelopeMixin {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR
  // Shares the collection (one reference added).
  explicit CVemPolygonImpl(CVemRingCollectionImpl* rings);
  // A copy-constructed collection (sharing the rings) and the centroid cache.
  CVemPolygonImpl(const CVemPolygonImpl& other);
  explicit CVemPolygonImpl(unsigned long n);
  CVemPolygonImpl();
  CVemPolygonImpl(CVemPt* pts, unsigned long nPoints, unsigned long nParts, unsigned long* partOffsets,
                  unsigned long nSubparts, unsigned long* subpartOffsets, double tolerance);
  CVemPolygonImpl(PointCollection& points, unsigned long nParts, unsigned long* partOffsets, unsigned long nSubparts,
                  unsigned long* subpartOffsets, double tolerance);
  CVemPolygonImpl& operator=(const CVemPolygonImpl&) = delete;

  // Replaces the rings by those of the layout: part offsets index the subparts when
  // there are subparts (one ring each), else the points (one ring per part). A layout
  // whose offsets decrease or run past their arrays gives no rings.
  void init(CVemPt* pts, unsigned long nPoints, unsigned long nParts, unsigned long* partOffsets,
            unsigned long nSubparts, unsigned long* subpartOffsets, double tolerance);

  int equals(const IVemGeometry& other, const double& tolerance) const override { return 0; }
  IVemEnvelope* getEnvelope() const override { return envelope(); }
  // Every ring's envelope and centroid, then the polygon's envelope and centroid.
  void invalidateEnvelope() override;
  int isEmpty() const override;
  int getPartCount() const override;
  IVemGeometry* intersect(IVemPolygon* polygon) override;
  IVemGeometry* clip(IVemEnvelope* envelope) override;
  IVemRingCollection* getExteriorRings() const override { return nullptr; }
  IVemRingCollection* getInteriorRings(const IVemRing& exterior) const override { return nullptr; }
  IVemRing* getRing(int index) const override;
  IVemRingCollection* getRings() const override;
  // The centroid of the largest clockwise ring; the area sums the signed ring areas.
  void getCentroid(double& x, double& y, double& area) override;
  void generalize(double tolerance) override;
  void densify(double tolerance) override;
  long ConvertToVexelShape(void* shape) const override;

  CVemRingImpl* getIfsRing(int index) const;
  // Appends copies of the other's rings: 1, or 0 when it has none to give.
  int addPolygon(IVemPolygon* other);

  void* queryInterface(long id) override;
  IVemObject* clone() const override;
  void makeEnvelope() const override;

 protected:
  ~CVemPolygonImpl() override = default;

 private:
  VemRef<CVemRingCollectionImpl> m_rings;
  double m_centroidX = 0.0;
  double m_centroidY = 0.0;
  double m_area = 0.0;
  int m_centroidValid = 0;
};
