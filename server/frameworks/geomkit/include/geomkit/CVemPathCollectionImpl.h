// CVemPathCollectionImpl: the paths of a polyline. Copies share the path objects.
#pragma once
#include "corekit/VemMemory.h"
#include "geomkit/CVemPathImpl.h"

class CVemPathCollectionImpl : public IVemPathCollection {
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
  int getCount() const override { return m_count; }
  virtual int set(int index, CVemPathImpl* path);
  virtual CVemPathImpl* getIfsPath(int index) const;
  // Appends a copy of each path of the other collection.
  void addPathCollection(IVemPathCollection* other);

  void* queryInterface(long id) override;
  IVemObject* clone() const override;

 protected:
  ~CVemPathCollectionImpl() override;

 private:
  bool reserve(int n);

  CVemPathImpl** m_paths = nullptr;
  int m_count = 0;
};
