// createGCIndexService: the geocoding index of a feature class, built or opened once per
// descriptor and process and shared through reference counting.
#pragma once
#include "corekit/CVemUString.h"
#include "dataobjects/IVemGCIndexService.h"
#include "dataobjects/IVemTable.h"
#include "geoindexservice/geoindexservice_export.h"

// The service of the descriptor <directory>/<index name>.xrf, with a reference for the caller;
// null when it cannot be had. The index name is the feature class's name with every ":" written
// ".infmx.", then `suffix` (null: none). A service already live in the process for the same
// directory and index name is returned as it is; otherwise `build` 1 rebuilds the index file
// from the feature class's rows, any other value opens the existing file and checks it.
extern "C" GEOINDEXSERVICE_EXPORT IVemGCIndexService* createGCIndexService(IVemFeatureClass* featureClass,
                                                                           CVemUString& directory, const char* suffix,
                                                                           int build);
