// IVemRasterQuery: a spatial query that also says which pixel window of a raster to
// read and at which size the caller draws it.
#pragma once
#include "dataobjects/IVemQuery.h"
#include "dataobjects/dataobjects_export.h"

class DATAOBJECTS_EXPORT IVemRasterQuery : public IVemSpatialQuery {
 public:
  // A window in pixels of the dataset: offset and size.
  virtual void setClipRect(long x, long y, long width, long height) = 0;
  virtual void getClipRect(long* x, long* y, long* width, long* height) = 0;
  // The filters of the query count only while this is 1.
  virtual void useSpatialQuery(int use) = 0;
  virtual int isSpatialQueryUsed() = 0;
  // The size in pixels of the picture the caller draws.
  virtual void setTargetDimensions(long width, long height) = 0;
  virtual void getTargetDimensions(long* width, long* height) = 0;

 protected:
  ~IVemRasterQuery() override;
};
