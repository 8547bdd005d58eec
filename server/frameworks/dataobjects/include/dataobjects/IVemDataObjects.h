// Every data access and raster interface of the data objects in one include.
#pragma once
#include "dataobjects/IVemCursor.h"
#include "dataobjects/IVemDataset.h"
#include "dataobjects/IVemField.h"
#include "dataobjects/IVemGCIndexService.h"
#include "dataobjects/IVemPartitionedFeatureClass.h"
#include "dataobjects/IVemRaster.h"
#include "dataobjects/IVemRasterDataset.h"
#include "dataobjects/IVemRow.h"
#include "dataobjects/IVemTable.h"
#include "dataobjects/IVemWorkspace.h"
