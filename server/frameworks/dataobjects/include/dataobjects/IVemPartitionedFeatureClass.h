// IVemPartitionedFeatureClass: one feature class made of several partition datasets,
// each covering an envelope; and IVemPartitionCursor, the walk over its partitions.
#pragma once
#include "dataobjects/IVemTable.h"
#include "dataobjects/dataobjects_export.h"

class DATAOBJECTS_EXPORT IVemPartitionCursor : public IVemObject {
 public:
  // The next partition dataset with a reference; null at the end.
  virtual IVemDataset* next() = 0;
  virtual int hasMore() = 0;
  virtual void reset() = 0;

 protected:
  ~IVemPartitionCursor() override;
};

class DATAOBJECTS_EXPORT IVemPartitionedFeatureClass : public IVemFeatureClass {
 public:
  using IVemSearchable::search;

  virtual void addPartition(IVemDataset& dataset, IVemEnvelope& envelope) = 0;
  // The partitions whose envelope meets `envelope` (in `coordSys`), with a reference.
  virtual IVemPartitionCursor* search(IVemEnvelope* envelope, IVemCoordSys* coordSys) const = 0;

 protected:
  ~IVemPartitionedFeatureClass() override;
};
