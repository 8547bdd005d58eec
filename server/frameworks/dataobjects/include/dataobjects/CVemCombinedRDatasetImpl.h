// CVemCombinedRDatasetImpl: several geo-referenced raster datasets searched as one, as the
// image source serves a folder of images.
//
// One reference count serves every holder, the callers and the source that keeps the
// dataset for its layer alike. Nothing the dataset hands out refers back to it (its rasters
// hold the streams of the combined datasets, not the combined dataset), so no holder forms a
// cycle that a second count would have to break. A single atomic count also makes the
// decision to delete once: two counts tested together ("this one reached 0 and the other
// one is 0") let two threads releasing at the same time both delete, or neither. The
// dataset list takes no lock: the source fills it before it shares the dataset, and
// searches only read it.
#pragma once
#include "corekit/VemMemory.h"
#include "corekit/VemRef.h"
#include "dataobjects/IVemRasterDataset.h"
#include "dataobjects/dataobjects_export.h"

class CVemDatasetCollectionImpl;

class DATAOBJECTS_EXPORT CVemCombinedRDatasetImpl : public IVemCombinedRasterDataset {
  VEM_REFCOUNT_IMPL
 public:
  VEM_CLASS_ALLOCATOR

  // No datasets, empty name, the creator's reference.
  CVemCombinedRDatasetImpl();
  CVemCombinedRDatasetImpl(const CVemCombinedRDatasetImpl&) = delete;
  CVemCombinedRDatasetImpl& operator=(const CVemCombinedRDatasetImpl&) = delete;

  void setName(CVemUString& name) { m_name = name; }
  const CVemUString& getName() const override { return m_name; }
  void addDataListener(IVemDataListener* listener) override {}
  void removeDataListener(IVemDataListener* listener) override {}

  long getCount() override;
  // With a reference; null out of range.
  IVemRasterDataset* getDataset(long index) override;
  // Appends with a reference: 1, or 0 for null.
  int addDataset(IVemRasterDataset* dataset) override;
  void clearCollection() override;
  // Replaces the datasets by the geo-referenced raster datasets of the collection; returns
  // how many there are.
  long parseDatasets(IVemDatasetCollection* datasets);
  // parseDatasets over the workspace's datasets; 0 for null.
  long parseWorkspace(IVemWorkspace* workspace) override;
  // The union of the datasets' extents, with a reference; null without datasets.
  IVemEnvelope* getCommonExtent() override;

  IVemRasterBandCollection* getRasterBands() override { return nullptr; }
  IVemCoordSys* getCoordSys() override { return nullptr; }
  IVemPolygon* getFootPrint() override { return nullptr; }
  IVemEnvelope* getExtent() override { return getCommonExtent(); }
  int isGeoReferenced() override { return 1; }
  long getWidth() override { return -1; }
  long getHeight() override { return -1; }
  void getGeoReference(double& a, double& b, double& c, double& d, double& e, double& f) override;
  IVemRasterColorMap* getColorMap() override { return nullptr; }
  // Searches every dataset in turn and combines the rasters found; the first dataset that
  // sets a non-zero status ends the walk (its code stays in `status`).
  IVemRaster* search(IVemRasterQuery* query, int& status) override;

  // 4, 100, 102 and 24.
  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }

 protected:
  ~CVemCombinedRDatasetImpl() override;

 private:
  VemRef<CVemDatasetCollectionImpl> m_datasets;
  CVemUString m_name;
};
