// IVemRaster, the result of a raster search, with its band streams, the blocks of
// pixels they deliver, the bands of a raster and their statistics; and the pixel depth
// codes of bands and blocks.
#pragma once
#include <cstdint>

#include "corekit/CVemUString.h"
#include "dataobjects/IVemRow.h"
#include "dataobjects/dataobjects_export.h"

class CVemVariant;

// The raster sources map their element types onto these codes.
enum VemPixelDepth : int32_t {
  VemPixelDepthUInt8 = 3,
  VemPixelDepthUInt16 = 5,
  VemPixelDepthInt16 = 6,
  VemPixelDepthOther = 7,  // any other element type, and blocks of packed four-byte pixels
  VemPixelDepthInt32 = 8,
  VemPixelDepthFloat32 = 9,
  VemPixelDepthFloat64 = 10,
  VemPixelDepthComplexFloat64 = 11,
  VemPixelDepthComplexFloat32 = 12,
};

// A rectangle of pixels.
class DATAOBJECTS_EXPORT IVemRasterDataBlock : public IVemData {
 public:
  // In pixels of the dataset.
  virtual long getOffsetX() = 0;
  virtual long getOffsetY() = 0;
  virtual long getWidth() = 0;
  virtual long getHeight() = 0;
  virtual void getGeoReference(double& a, double& b, double& c, double& d, double& e, double& f) = 0;
  virtual long getPixelDepth() = 0;
  // A blob variant with the pixel bytes row by row, with a reference.
  virtual CVemVariant* getData() = 0;
  // The identifier of the raster the block comes from.
  virtual const CVemUString& getRasterID() const = 0;

 protected:
  ~IVemRasterDataBlock() override;
};

// Delivers the pixels block by block.
class DATAOBJECTS_EXPORT IVemRasterInputStream : public IVemObject {
 public:
  virtual int hasMore() = 0;
  // The next block with a reference.
  virtual IVemRasterDataBlock* getData() = 0;
  // A bit set of the fetch modes the stream supports (bits 1, 2 and 4).
  virtual long getFetchModes() = 0;
  // 0 when the stream does not support `mode`.
  virtual int setFetchMode(long mode) = 0;
  virtual void reset() = 0;

 protected:
  ~IVemRasterInputStream() override;
};

class DATAOBJECTS_EXPORT IVemRasterInputStreamCollection : public IVemObject {
 public:
  virtual long getCount() = 0;
  virtual IVemRasterInputStream* get(long index) = 0;
  virtual long getBandNumber(long index) = 0;

 protected:
  ~IVemRasterInputStreamCollection() override;
};

class DATAOBJECTS_EXPORT IVemRaster : public IVemObject {
 public:
  // One stream per band, with a reference.
  virtual IVemRasterInputStreamCollection* getStreams() = 0;
  // The stream of colour pixels, with a reference.
  virtual IVemRasterInputStream* getRGBStream() = 0;
  virtual int canBeScaled() = 0;
  virtual void setScale(double scale) = 0;
  virtual double getScale() = 0;

 protected:
  ~IVemRaster() override;
};

class DATAOBJECTS_EXPORT IVemBandStatistic : public IVemObject {
 public:
  virtual double getMinimum() = 0;
  virtual double getMaximum() = 0;
  virtual double getMean() = 0;
  virtual double getStdDeviation() = 0;

 protected:
  ~IVemBandStatistic() override;
};

class DATAOBJECTS_EXPORT IVemRasterBand : public IVemObject {
 public:
  virtual long getPixelDepth() = 0;
  virtual const CVemUString& getName() = 0;
  virtual long getNumber() = 0;
  virtual IVemBandStatistic* getStatistic() = 0;

 protected:
  ~IVemRasterBand() override;
};

class DATAOBJECTS_EXPORT IVemRasterBandCollection : public IVemObject {
 public:
  virtual IVemRasterBand* get(long index) = 0;
  virtual long getCount() = 0;

 protected:
  ~IVemRasterBandCollection() override;
};
