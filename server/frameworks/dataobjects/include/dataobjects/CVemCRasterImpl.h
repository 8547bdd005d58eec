// CVemCRasterImpl: the raster of a combined search: a colour stream and a stream collection
// over the rasters that the combined datasets gave.
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "dataobjects/IVemRaster.h"
#include "dataobjects/dataobjects_export.h"

class DATAOBJECTS_EXPORT CVemCRasterImpl : public IVemRaster {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // Keeps both with a reference; either may be null.
  CVemCRasterImpl(IVemRasterInputStream* colourStream, IVemRasterInputStreamCollection* streams);
  // Shares both.
  CVemCRasterImpl(const CVemCRasterImpl& other) = default;
  CVemCRasterImpl& operator=(const CVemCRasterImpl&) = delete;

  IVemRasterInputStreamCollection* getStreams() override;
  IVemRasterInputStream* getRGBStream() override;
  // A combined raster is not scaled: its scale stays 1.
  int canBeScaled() override { return 0; }
  void setScale(double scale) override {}
  double getScale() override { return 1.0; }

  // 103 and 24.
  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }

 protected:
  ~CVemCRasterImpl() override = default;

 private:
  VemRef<IVemRasterInputStream> m_colourStream;
  VemRef<IVemRasterInputStreamCollection> m_streams;
};
