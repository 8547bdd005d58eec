// CVemRasterDataBlockImpl: a rectangle of pixels as a raster source delivers it: the pixel
// bytes in a blob value, the position and size in the dataset, the depth, the georeference
// and the raster it comes from.
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "dataobjects/IVemRaster.h"
#include "dataobjects/dataobjects_export.h"

class DATAOBJECTS_EXPORT CVemRasterDataBlockImpl : public IVemRasterDataBlock {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // Keeps `data` with a reference (null allowed); georeference 1, 0, 0, 1, 0, 0; empty id.
  CVemRasterDataBlockImpl(CVemVariant* data, long offsetX, long offsetY, long width, long height, long pixelDepth);
  CVemRasterDataBlockImpl& operator=(const CVemRasterDataBlockImpl&) = delete;

  // Set by the raster sources right after construction.
  void setGeoReference(double a, double b, double c, double d, double e, double f);
  void setRasterID(const CVemUString& id) { m_rasterID = id; }

  long getOffsetX() override { return m_offsetX; }
  long getOffsetY() override { return m_offsetY; }
  long getWidth() override { return m_width; }
  long getHeight() override { return m_height; }
  void getGeoReference(double& a, double& b, double& c, double& d, double& e, double& f) override;
  long getPixelDepth() override { return m_pixelDepth; }
  CVemVariant* getData() override;
  const CVemUString& getRasterID() const override { return m_rasterID; }

  // 2, 106 and 24.
  void* queryInterface(long id) override;
  // Shares the data value and carries everything else.
  IVemObject* clone() const override;

 protected:
  CVemRasterDataBlockImpl(const CVemRasterDataBlockImpl& other) = default;
  ~CVemRasterDataBlockImpl() override;

 private:
  VemRef<CVemVariant> m_data;
  long m_offsetX, m_offsetY, m_width, m_height, m_pixelDepth;
  double m_geo[6] = {1, 0, 0, 1, 0, 0};
  CVemUString m_rasterID;
};
