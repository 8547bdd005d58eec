// CVemCombinedRStreamCollectionImpl: the band streams of a combined raster, one raster at a
// time: each getCount moves to the next raster, whose streams get then reads.
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "dataobjects/IVemRaster.h"

class CVemObjectCollectionImpl;

class CVemCombinedRStreamCollectionImpl : public IVemRasterInputStreamCollection {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // Keeps the collection of the rasters' stream collections (empty entries allowed) with a
  // reference; no raster is current yet.
  explicit CVemCombinedRStreamCollectionImpl(CVemObjectCollectionImpl& collections);
  CVemCombinedRStreamCollectionImpl(const CVemCombinedRStreamCollectionImpl&) = delete;
  CVemCombinedRStreamCollectionImpl& operator=(const CVemCombinedRStreamCollectionImpl&) = delete;

  // Moves to the next raster and returns its number of streams; 0 past the last raster or
  // for a raster without streams.
  long getCount() override;
  // Stream `index` of the current raster with a reference; null without a current raster.
  IVemRasterInputStream* get(long index) override;
  long getBandNumber(long index) override { return 0; }

  // 105 and 24.
  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }

 protected:
  ~CVemCombinedRStreamCollectionImpl() override;

 private:
  IVemRasterInputStreamCollection* current() const;

  VemRef<CVemObjectCollectionImpl> m_collections;
  int m_index = -1;
};
