// CVemRingCollectionImpl: the rings of a polygon. Copies share the rings; clone is deep.
#pragma once
#include "corekit/VemMemory.h"
#include "geomkit/CVemRingImpl.h"
#include "geomkit/VemAllocator.h"
#include "geomkit/geomkit_export.h"

class GEOMKIT_EXPORT CVemRingCollectionImpl : public IVemRingCollection {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR
  CVemRingCollectionImpl() = default;
  CVemRingCollectionImpl(const CVemRingCollectionImpl& other);
  // n empty rings.
  explicit CVemRingCollectionImpl(unsigned long n);
  // Shares the given rings (one reference each).
  CVemRingCollectionImpl(CVemRingImpl** rings, int n);
  // Ring i from the points between offsets[i] and the next offset (the last up to
  // nPoints), closed and oriented. Offsets that decrease or pass nPoints give no rings.
  CVemRingCollectionImpl(CVemPt* pts, unsigned long nPoints, unsigned long nParts, unsigned long* offsets);
  CVemRingCollectionImpl& operator=(const CVemRingCollectionImpl&) = delete;

  IVemRing* get(int index) const override { return getIfsRing(index); }
  int getCount() const override { return static_cast<int>(m_rings.size()); }
  // Builds a ring from a copy of the points and stores it; 0 for an index out of range.
  virtual int set(int index, CVemPt* pts, unsigned long n);
  virtual int set(int index, CVemRingImpl* ring);
  virtual CVemRingImpl* getIfsRing(int index) const;
  // Links every ring to `exterior`, which makes them all holes.
  void setExteriorRing(CVemRingImpl* exterior);
  // Appends a copy of each ring of the other collection.
  void addRingCollection(IVemRingCollection* other);

  void* queryInterface(long id) override;
  IVemObject* clone() const override;

 protected:
  ~CVemRingCollectionImpl() override = default;

 private:
  // Makes room for n more rings; false (the collection as it was) when memory runs out.
  GEOMKIT_NO_EXPORT bool reserve(int n);

  geomkit::VemRefVector<CVemRingImpl> m_rings;
};
