// The single copy of the data access and raster interfaces' tables: their destructors
// are defined here, so every data source links against the data objects' copy.
#include "dataobjects/IVemDataObjects.h"

IVemData::~IVemData() = default;
IVemRow::~IVemRow() = default;
IVemFeature::~IVemFeature() = default;
IVemField::~IVemField() = default;
IVemFieldCollection::~IVemFieldCollection() = default;
IVemFieldEnumeration::~IVemFieldEnumeration() = default;
IVemCursor::~IVemCursor() = default;
IVemDataEvent::~IVemDataEvent() = default;
IVemDataListener::~IVemDataListener() = default;
IVemDataset::~IVemDataset() = default;
IVemSearchable::~IVemSearchable() = default;
IVemGeoDataset::~IVemGeoDataset() = default;
IVemFeatureDataset::~IVemFeatureDataset() = default;
IVemKrvLayer::~IVemKrvLayer() = default;
IVemDatasetCollection::~IVemDatasetCollection() = default;
IVemTable::~IVemTable() = default;
IVemFeatureClass::~IVemFeatureClass() = default;
IVemKrvFeatureClass::~IVemKrvFeatureClass() = default;
IVemShapeFile::~IVemShapeFile() = default;
IVemFeatureClassCollection::~IVemFeatureClassCollection() = default;
IVemPartitionCursor::~IVemPartitionCursor() = default;
IVemPartitionedFeatureClass::~IVemPartitionedFeatureClass() = default;
IVemWorkspace::~IVemWorkspace() = default;
IVemWorkspaceCollection::~IVemWorkspaceCollection() = default;
IVemGCIndexService::~IVemGCIndexService() = default;
IVemRasterColorMap::~IVemRasterColorMap() = default;
IVemRasterDataset::~IVemRasterDataset() = default;
IVemCombinedRasterDataset::~IVemCombinedRasterDataset() = default;
IVemRasterDataBlock::~IVemRasterDataBlock() = default;
IVemRasterInputStream::~IVemRasterInputStream() = default;
IVemRasterInputStreamCollection::~IVemRasterInputStreamCollection() = default;
IVemRaster::~IVemRaster() = default;
IVemBandStatistic::~IVemBandStatistic() = default;
IVemRasterBand::~IVemRasterBand() = default;
IVemRasterBandCollection::~IVemRasterBandCollection() = default;
IVemQuery::~IVemQuery() = default;
IVemSpatialQuery::~IVemSpatialQuery() = default;
IVemSpatialFilter::~IVemSpatialFilter() = default;
IVemSpatialFilterEnum::~IVemSpatialFilterEnum() = default;
IVemGCQuery::~IVemGCQuery() = default;
IVemRasterQuery::~IVemRasterQuery() = default;
