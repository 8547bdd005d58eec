// CVemCombinedRDatasetImpl: the dataset list, the common extent and the combined search.
#include "dataobjects/CVemCombinedRDatasetImpl.h"

#include "CVemCombinedRStreamCollectionImpl.h"
#include "CVemCombinedRStreamImpl.h"
#include "corekit/VemRef.h"
#include "dataobjects/CVemCRasterImpl.h"
#include "dataobjects/CVemDatasetCollectionImpl.h"
#include "dataobjects/CVemObjectCollectionImpl.h"
#include "dataobjects/IVemWorkspace.h"
#include "geomkit/CVemEnvelopeImpl.h"

namespace {

IVemRasterDataset* asRaster(IVemDataset* dataset) {
  return dataset ? static_cast<IVemRasterDataset*>(dataset->queryInterface(IID_IVemRasterDataset)) : nullptr;
}

}  // namespace

CVemCombinedRDatasetImpl::CVemCombinedRDatasetImpl() = default;

CVemCombinedRDatasetImpl::~CVemCombinedRDatasetImpl() = default;

long CVemCombinedRDatasetImpl::getCount() { return m_datasets ? m_datasets->getCount() : 0; }

IVemRasterDataset* CVemCombinedRDatasetImpl::getDataset(long index) {
  if (!m_datasets || index < 0 || index >= m_datasets->getCount()) return nullptr;
  VemRef<IVemDataset> dataset(m_datasets->get(static_cast<int>(index)));
  return asRaster(dataset.get());
}

int CVemCombinedRDatasetImpl::addDataset(IVemRasterDataset* dataset) {
  if (!dataset) return 0;
  if (!m_datasets) m_datasets.reset(new CVemDatasetCollectionImpl(0));
  return m_datasets->add(dataset);
}

void CVemCombinedRDatasetImpl::clearCollection() { m_datasets.reset(); }

long CVemCombinedRDatasetImpl::parseDatasets(IVemDatasetCollection* datasets) {
  clearCollection();
  if (!datasets) return 0;
  long added = 0;
  for (int i = 0; i < datasets->getCount(); ++i) {
    VemRef<IVemDataset> dataset(datasets->get(i));
    VemRef<IVemRasterDataset> raster(asRaster(dataset.get()));
    if (raster && raster->isGeoReferenced()) added += addDataset(raster.get());
  }
  return added;
}

long CVemCombinedRDatasetImpl::parseWorkspace(IVemWorkspace* workspace) {
  if (!workspace) return 0;
  VemRef<IVemDatasetCollection> datasets(workspace->getDatasets());
  return parseDatasets(datasets.get());
}

IVemEnvelope* CVemCombinedRDatasetImpl::getCommonExtent() {
  if (!m_datasets) return nullptr;
  CVemEnvelopeImpl* extent = new CVemEnvelopeImpl;
  for (long i = 0; i < getCount(); ++i) {
    VemRef<IVemRasterDataset> dataset(getDataset(i));
    VemRef<IVemEnvelope> own(dataset ? dataset->getExtent() : nullptr);
    if (own) extent->add(*own);
  }
  return extent;
}

void CVemCombinedRDatasetImpl::getGeoReference(double& a, double& b, double& c, double& d, double& e, double& f) {
  a = 1;
  b = 0;
  c = 0;
  d = 0;
  e = -1;
  f = 1;
}

IVemRaster* CVemCombinedRDatasetImpl::search(IVemRasterQuery* query, int& status) {
  status = 0;
  if (getCount() == 0) return nullptr;
  VemRef<CVemObjectCollectionImpl> colourStreams, streamCollections;
  int found = 0;
  for (long i = 0; i < getCount(); ++i) {
    VemRef<IVemRasterDataset> dataset(getDataset(i));
    if (!dataset) continue;
    VemRef<IVemRaster> raster(dataset->search(query, status));
    if (raster && status == 0) {
      if (!colourStreams) {
        colourStreams = VemRef<CVemObjectCollectionImpl>(new CVemObjectCollectionImpl);
        streamCollections = VemRef<CVemObjectCollectionImpl>(new CVemObjectCollectionImpl);
      }
      // The same position in both collections; a missing stream leaves its place empty.
      VemRef<IVemRasterInputStream> colour(raster->getRGBStream());
      VemRef<IVemRasterInputStreamCollection> bands(raster->getStreams());
      colourStreams->set(found, colour.get());
      streamCollections->set(found, bands.get());
      ++found;
    }
    if (status != 0) break;
  }
  if (found == 0) return nullptr;
  VemRef<CVemCombinedRStreamImpl> colour(new CVemCombinedRStreamImpl(*colourStreams));
  VemRef<CVemCombinedRStreamCollectionImpl> bands(new CVemCombinedRStreamCollectionImpl(*streamCollections));
  return new CVemCRasterImpl(colour.get(), bands.get());
}

void* CVemCombinedRDatasetImpl::queryInterface(long id) {
  if (id != IID_IVemDataset && id != IID_IVemRasterDataset && id != IID_IVemCombinedRasterDataset &&
      id != IID_IVemObject)
    return nullptr;
  addRef();
  return static_cast<IVemCombinedRasterDataset*>(this);
}
