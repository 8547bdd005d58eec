// CVemPathCollectionImpl: the paths of a polyline. Copies share the path objects.
#pragma once
#include "corekit/VemMemory.h"
#include "geomkit/CVemPathImpl.h"
#include "geomkit/VemAllocator.h"
#include "geomkit/geomkit_export.h"

class GEOMKIT_EXPORT CVemPathCollectionImpl : public IVemPathCollection {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR
  CVemPathCollectionImpl() = default;
  // Shares the other's paths (one reference each).
  CVemPathCollectionImpl(const CVemPathCollectionImpl& other);
  // n new empty paths.
  explicit CVemPathCollectionImpl(unsigned long n);
  // Path i copies the points from offsets[i] up to the next offset (the last up to
  // nPoints). Offsets that decrease or pass nPoints give an empty collection.
  CVemPathCollectionImpl(CVemPt* pts, unsigned long nPoints, unsigned long nParts, unsigned long* offsets);
  CVemPathCollectionImpl& operator=(const CVemPathCollectionImpl&) = delete;

  IVemPath* get(int index) const override { return getIfsPath(index); }
  int getCount() const override { return static_cast<int>(m_paths.size()); }
  virtual int set(int index, CVemPathImpl* path);
  virtual CVemPathImpl* getIfsPath(int index) const;
  // Appends a copy of each path of the other collection.
  void addPathCollection(IVemPathCollection* other);

  void* queryInterface(long id) override;
  IVemObject* clone() const override;

 protected:
  ~CVemPathCollectionImpl() override = default;

 private:
  // Makes room for n more paths; false (the collection as it was) when memory runs out.
  GEOMKIT_NO_EXPORT bool reserve(int n);

  geomkit::VemRefVector<CVemPathImpl> m_paths;
};
