// CVemPointCollectionImpl: the reference-counted coordinate array every path, ring and
// multipoint keeps its vertices in; the unit coordinate transformation works on.
#pragma once
#include "corekit/VemMemory.h"
#include "geomkit/CVemPt.h"
#include "geomkit/IVemGeometry.h"
#include "geomkit/geomkit_export.h"

class GEOMKIT_EXPORT CVemPointCollectionImpl : public IVemPointCollection {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR
  CVemPointCollectionImpl() = default;
  // n points at (0, 0).
  explicit CVemPointCollectionImpl(unsigned long n);
  CVemPointCollectionImpl(const CVemPointCollectionImpl& other);
  // adopt non-zero: takes `pts` (from new CVemPt[]) without copying; else copies them.
  CVemPointCollectionImpl(CVemPt* pts, unsigned long n, int adopt);
  explicit CVemPointCollectionImpl(IVemPointCollection* other);
  CVemPointCollectionImpl& operator=(const CVemPointCollectionImpl&) = delete;

  IVemPoint* get(int index) const override;
  int getXY(int index, double& x, double& y) const override;
  int getCount() const override { return m_count; }
  int apply(IVemPointApplicator* applicator) override;

  // 1 after copying p into the entry; 0 for an index outside the points.
  int set(int index, CVemPt& p);
  // Replaces the points by a copy of `pts` (which may be this collection's own array,
  // say to drop its last points); returns 1.
  int set(CVemPt* pts, int n);
  // Replaces the points by `pts` itself (from new CVemPt[]); returns 1.
  int setref(CVemPt* pts, int n);
  // The raw array, valid while the collection lives unchanged.
  CVemPt* getref() const { return m_points; }
  void addPointCollection(IVemPointCollection* other);
  // Snaps to a grid of the tolerance and drops redundant vertices.
  void generalize(double tolerance);
  // Inserts vertices so that no segment is longer than the tolerance.
  void densify(double tolerance);

  void* queryInterface(long id) override;
  IVemObject* clone() const override;

 protected:
  ~CVemPointCollectionImpl() override;

 private:
  GEOMKIT_NO_EXPORT void copyFrom(const CVemPt* pts, unsigned long n, unsigned long spare);

  CVemPt* m_points = nullptr;
  int m_count = 0;
};
