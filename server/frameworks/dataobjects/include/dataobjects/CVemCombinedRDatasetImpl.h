// CVemCombinedRDatasetImpl: several geo-referenced raster datasets searched as one, as the
// image source serves a folder of images. It counts the references of its callers and the
// internal references of its source apart; it ends when both counts are 0.
#pragma once
#include "corekit/VemMemory.h"
#include "dataobjects/IVemRasterDataset.h"

class CVemDatasetCollectionImpl;

class CVemCombinedRDatasetImpl : public IVemCombinedRasterDataset {
 public:
  VEM_CLASS_ALLOCATOR

  // No datasets, empty name, one external and no internal reference.
  CVemCombinedRDatasetImpl();
  CVemCombinedRDatasetImpl(const CVemCombinedRDatasetImpl&) = delete;
  CVemCombinedRDatasetImpl& operator=(const CVemCombinedRDatasetImpl&) = delete;

  void addRef() override { ++m_externalCount; }
  void release() override;
  void internalAddRef() { ++m_internalCount; }
  void internalRelease();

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

  // 4, 100, 102 and 24 (an external reference).
  void* queryInterface(long id) override;
  IVemObject* clone() const override { return nullptr; }

 protected:
  ~CVemCombinedRDatasetImpl() override;

 private:
  int m_externalCount = 1;
  int m_internalCount = 0;
  CVemDatasetCollectionImpl* m_datasets = nullptr;
  CVemUString m_name;
};
