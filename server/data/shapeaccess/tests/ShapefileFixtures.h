// Shapefile sets written by ogr2ogr for the feature-class and cursor tests, what ogrinfo reads
// from them, and the features our cursor yields, so that our reader is judged by GDAL's.
#pragma once
#include <map>
#include <set>
#include <string>
#include <vector>

#include "corekit/VemRef.h"
#include "shapeaccess/CShpShapeFileImpl.h"

class IVemCursor;
class IVemGeometry;
class IVemQuery;

namespace shapetest {

// Writes <folder>/<name>.shp (with .shx, .dbf, .cpg) from a GeoJSON feature collection.
void writeShapefile(const std::string& folder, const std::string& name, const std::string& geojson,
                    const std::string& options = std::string());

// A GeoJSON feature collection from "geometry JSON|NAME" items (the geometry text may be "null").
std::string featureCollection(const std::vector<std::pair<std::string, std::string>>& features);

// ogrinfo -so: the feature count, the extent and the geometry name.
struct OgrSummary {
  long count = -1;
  double extent[4] = {0, 0, 0, 0};
  std::string geometry;
};
OgrSummary ogrSummary(const std::string& shp);

// The geometry of every feature ogrinfo lists (fid from 0), as the sorted list of its parts, each
// part the numbers of its coordinates in order; extra arguments such as -spat go to ogrinfo.
using Parts = std::vector<std::vector<double>>;
std::map<long, Parts> ogrGeometries(const std::string& shp, const std::string& arguments = std::string());
// The fids (from 0) ogrinfo lists with the arguments.
std::set<long> ogrIds(const std::string& shp, const std::string& arguments);

// Our geometry in the same form.
Parts partsOf(IVemGeometry* geometry);

// An opened shapefile; a failed open fails the test.
VemRef<CShpShapeFileImpl> openShapefile(const std::string& folder, const std::string& name, int shared = 0);

// The feature numbers (from 1) the cursor yields, read from the "#ID#" field, and their geometries.
std::map<long, VemRef<IVemGeometry>> drain(IVemCursor* cursor);

}  // namespace shapetest
