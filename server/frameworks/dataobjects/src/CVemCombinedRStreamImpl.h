// CVemCombinedRStreamImpl: the colour stream of a combined raster: the colour streams of the
// combined rasters one after the other.
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "dataobjects/IVemRaster.h"

class CVemObjectCollectionImpl;

class CVemCombinedRStreamImpl : public IVemRasterInputStream {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // Keeps the collection of colour streams (empty entries allowed) with a reference.
  explicit CVemCombinedRStreamImpl(CVemObjectCollectionImpl& streams);
  CVemCombinedRStreamImpl(const CVemCombinedRStreamImpl&) = delete;
  CVemCombinedRStreamImpl& operator=(const CVemCombinedRStreamImpl&) = delete;

  // Whether a stream is left.
  int hasMore() override;
  // The next block of the current stream, moving on when it is exhausted. A stream that
  // delivers packed rows only (fetch mode 2) is gathered into one block of four-byte pixels.
  IVemRasterDataBlock* getData() override;
  long getFetchModes() override { return 1; }
  int setFetchMode(long mode) override { return 0; }
  // Resets every colour stream and starts again at the first.
  void reset() override;

  // 104 and 24.
  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }

 protected:
  ~CVemCombinedRStreamImpl() override;

 private:
  IVemRasterDataBlock* gatherRows(IVemRasterInputStream& stream);

  VemRef<CVemObjectCollectionImpl> m_streams;
  int m_index = 0;
};
