// Shapefile sets written by ogr2ogr, what ogrinfo reads from them, and what our cursor yields.
#include "ShapefileFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "corekit/CVemUString.h"
#include "dataobjects/CVemVariant.h"
#include "dataobjects/IVemCursor.h"
#include "dataobjects/IVemRow.h"
#include "geomkit/IVemGeometry.h"
#include "vemtest/RunTool.h"
#include "vemtest/TempDir.h"

namespace shapetest {

void writeShapefile(const std::string& folder, const std::string& name, const std::string& geojson,
                    const std::string& options) {
  const std::string source = folder + "/" + name + ".geojson";
  vemtest::writeFile(source, geojson);
  const vemtest::ToolRun run =
      vemtest::runTool("ogr2ogr " + options + " '" + folder + "/" + name + ".shp' '" + source + "' 2>&1");
  ASSERT_EQ(run.status, 0) << run.output;
}

std::string featureCollection(const std::vector<std::pair<std::string, std::string>>& features) {
  std::string json = "{\"type\":\"FeatureCollection\",\"features\":[";
  for (size_t i = 0; i < features.size(); ++i) {
    json += std::string(i ? "," : "") + "{\"type\":\"Feature\",\"properties\":{\"NAME\":\"" + features[i].second +
            "\"},\"geometry\":" + features[i].first + "}";
  }
  return json + "]}";
}

namespace {

std::vector<double> numbersIn(const std::string& text) {
  std::vector<double> numbers;
  static const std::regex number(R"([-+]?[0-9]*\.?[0-9]+(?:[eE][-+]?[0-9]+)?)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it)
    numbers.push_back(std::stod(it->str()));
  return numbers;
}

// The parts of a WKT text: every innermost parenthesised list of coordinates.
Parts partsOfWkt(const std::string& wkt) {
  Parts parts;
  if (wkt.rfind("MULTIPOINT", 0) == 0 || wkt.rfind("POINT", 0) == 0) {
    // Points are one part each, as our multipoints keep them in one list: one part of all.
    parts.push_back(numbersIn(wkt));
    return parts;
  }
  static const std::regex inner(R"(\(([^()]*)\))");
  for (auto it = std::sregex_iterator(wkt.begin(), wkt.end(), inner); it != std::sregex_iterator(); ++it)
    parts.push_back(numbersIn((*it)[1].str()));
  std::sort(parts.begin(), parts.end());
  return parts;
}

}  // namespace

OgrSummary ogrSummary(const std::string& shp) {
  const vemtest::ToolRun run = vemtest::runTool("ogrinfo -ro -so -al '" + shp + "' 2>&1");
  EXPECT_EQ(run.status, 0) << run.output;
  OgrSummary summary;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("Feature Count: ", 0) == 0) summary.count = std::stol(line.substr(15));
    if (line.rfind("Geometry: ", 0) == 0) summary.geometry = line.substr(10);
    if (line.rfind("Extent: ", 0) == 0) {
      const std::vector<double> v = numbersIn(line);
      for (size_t i = 0; i < 4 && i < v.size(); ++i) summary.extent[i] = v[i];
    }
  }
  return summary;
}

std::map<long, Parts> ogrGeometries(const std::string& shp, const std::string& arguments) {
  const vemtest::ToolRun run = vemtest::runTool("ogrinfo -ro -q -al " + arguments + " '" + shp + "' 2>&1");
  EXPECT_EQ(run.status, 0) << run.output;
  std::map<long, Parts> result;
  std::istringstream lines(run.output);
  long fid = -1;
  static const std::regex feature(R"(OGRFeature\([^)]*\):(-?[0-9]+))");
  static const std::regex geometry(R"(^\s+((?:MULTI)?(?:POINT|LINESTRING|POLYGON).*)$)");
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, feature)) {
      fid = std::stol(m[1].str());
      result[fid];
    } else if (fid >= 0 && std::regex_match(line, m, geometry)) {
      result[fid] = partsOfWkt(m[1].str());
    }
  }
  return result;
}

std::set<long> ogrIds(const std::string& shp, const std::string& arguments) {
  std::set<long> ids;
  for (const auto& entry : ogrGeometries(shp, arguments)) ids.insert(entry.first);
  return ids;
}

namespace {

std::vector<double> numbersOf(IVemPointCollection* points) {
  std::vector<double> numbers;
  for (int i = 0; points && i < points->getCount(); ++i) {
    double x = 0, y = 0;
    points->getXY(i, x, y);
    numbers.push_back(x);
    numbers.push_back(y);
  }
  return numbers;
}

}  // namespace

Parts partsOf(IVemGeometry* geometry) {
  Parts parts;
  if (auto* points = dynamic_cast<IVemMultiPoint*>(geometry)) {
    VemRef<IVemPointCollection> all(points->getPoints());
    parts.push_back(numbersOf(all.get()));
    return parts;
  }
  if (auto* line = dynamic_cast<IVemPolyline*>(geometry)) {
    VemRef<IVemPathCollection> paths(line->getPaths());
    for (int i = 0; paths && i < paths->getCount(); ++i) {
      VemRef<IVemPath> path(paths->get(i));
      VemRef<IVemPointCollection> points(path->getPoints());
      parts.push_back(numbersOf(points.get()));
    }
  } else if (auto* polygon = dynamic_cast<IVemPolygon*>(geometry)) {
    VemRef<IVemRingCollection> rings(polygon->getRings());
    for (int i = 0; rings && i < rings->getCount(); ++i) {
      VemRef<IVemRing> ring(rings->get(i));
      VemRef<IVemPointCollection> points(ring->getPoints());
      parts.push_back(numbersOf(points.get()));
    }
  }
  std::sort(parts.begin(), parts.end());
  return parts;
}

VemRef<CShpShapeFileImpl> openShapefile(const std::string& folder, const std::string& name, int shared) {
  VemRef<CShpShapeFileImpl> shapeFile(
      new CShpShapeFileImpl(CVemUString(folder.c_str()), CVemUString(name.c_str()), nullptr, CVemUString(), shared, 0));
  EXPECT_EQ(shapeFile->init(1), 0);
  return shapeFile;
}

std::map<long, VemRef<IVemGeometry>> drain(IVemCursor* cursor) {
  std::map<long, VemRef<IVemGeometry>> features;
  while (cursor && cursor->hasMore()) {
    VemRef<IVemData> data(cursor->next());
    auto* feature = dynamic_cast<IVemFeature*>(data.get());
    if (!feature) continue;
    const int at = feature->find(CVemUString("#ID#"));
    EXPECT_GE(at, 0);
    VemRef<CVemVariant> id(feature->getValue(at));
    VemRef<IVemFeatureGeometry> geometry(feature->getGeometry());
    features[static_cast<long>(*id)] = VemRef<IVemGeometry>(geometry.detach());
  }
  return features;
}

}  // namespace shapetest
