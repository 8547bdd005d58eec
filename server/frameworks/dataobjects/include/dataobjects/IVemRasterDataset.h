// IVemRasterDataset: a raster that a workspace holds, searched with a raster query;
// IVemCombinedRasterDataset, several of them searched as one; and IVemRasterColorMap,
// the colour lookup of a raster.
#pragma once
#include "corekit/CVemUString.h"
#include "dataobjects/IVemDataset.h"
#include "dataobjects/dataobjects_export.h"

class IVemPolygon;
class IVemRaster;
class IVemRasterBandCollection;
class IVemWorkspace;
// The raster query is declared with the query objects; a search takes a pointer.
class IVemRasterQuery;

// Reference counted but without queryInterface.
class DATAOBJECTS_EXPORT IVemRasterColorMap : public IVemRefCnt {
 public:
  virtual long getLookupCount() = 0;
  virtual int getLookup(long index, double& from, double& to, unsigned char& c1, unsigned char& c2, unsigned char& c3,
                        unsigned char& c4, int& flag, CVemUString& label) = 0;
  virtual void getOther(unsigned char& c1, unsigned char& c2, unsigned char& c3, unsigned char& c4,
                        CVemUString& label) = 0;
  virtual int canChange() = 0;
  virtual void clear() = 0;
  virtual int addExact(double value, unsigned char c1, unsigned char c2, unsigned char c3, unsigned char c4,
                       CVemUString& label) = 0;
  virtual int addRange(double from, double to, unsigned char c1, unsigned char c2, unsigned char c3, unsigned char c4,
                       int flag, CVemUString& label) = 0;
  virtual int setOther(unsigned char c1, unsigned char c2, unsigned char c3, unsigned char c4, CVemUString& label) = 0;

 protected:
  ~IVemRasterColorMap() override;
};

class DATAOBJECTS_EXPORT IVemRasterDataset : public IVemDataset {
 public:
  virtual IVemRasterBandCollection* getRasterBands() = 0;
  virtual IVemCoordSys* getCoordSys() = 0;
  // The footprint polygon with a reference; null when the source has none.
  virtual IVemPolygon* getFootPrint() = 0;
  virtual IVemEnvelope* getExtent() = 0;
  virtual int isGeoReferenced() = 0;
  // Pixels.
  virtual long getWidth() = 0;
  virtual long getHeight() = 0;
  // x = a·column + b·row + c and y = d·column + e·row + f.
  virtual void getGeoReference(double& a, double& b, double& c, double& d, double& e, double& f) = 0;
  // Null when the raster has none.
  virtual IVemRasterColorMap* getColorMap() = 0;
  // The pixels the query asks for, with a reference; `status` is 0 on success and a
  // non-zero code (-1: no query) on failure; null when nothing is found.
  virtual IVemRaster* search(IVemRasterQuery* query, int& status) = 0;

 protected:
  ~IVemRasterDataset() override;
};

class DATAOBJECTS_EXPORT IVemCombinedRasterDataset : public IVemRasterDataset {
 public:
  virtual long getCount() = 0;
  virtual IVemRasterDataset* getDataset(long index) = 0;
  virtual int addDataset(IVemRasterDataset* dataset) = 0;
  virtual void clearCollection() = 0;
  virtual long parseWorkspace(IVemWorkspace* workspace) = 0;
  virtual IVemEnvelope* getCommonExtent() = 0;

 protected:
  ~IVemCombinedRasterDataset() override;
};
