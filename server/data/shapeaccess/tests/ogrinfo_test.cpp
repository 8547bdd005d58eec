// GDAL judges the written bin index: ogrinfo reads a shapefile made by ogr2ogr through the
// ".sbn" file our writer put beside it, and its spatial filters must find exactly the features
// a scan finds.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "corekit/CVemUString.h"
#include "corekit/ERectangle.h"
#include "shapeaccess/VemBinIndexBuilder.h"
#include "vemtest/RunTool.h"
#include "vemtest/TempDir.h"

namespace {

std::string number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// The feature ids (0-based) that ogrinfo lists, and whether it said it used a spatial index.
std::set<int> ogrinfoIds(const std::string& shp, const ERectangle& r, bool& usedIndex) {
  const vemtest::ToolRun run =
      vemtest::runTool("CPL_DEBUG=ON ogrinfo -ro -q -spat " + number(r.Left()) + " " + number(r.Bottom()) + " " +
                       number(r.Right()) + " " + number(r.Top()) + " '" + shp + "' boxes 2>&1");
  EXPECT_EQ(run.status, 0) << run.output;
  usedIndex = run.output.find("Used spatial index") != std::string::npos;
  std::set<int> ids;
  std::istringstream lines(run.output);
  const std::string tag = "OGRFeature(boxes):";
  for (std::string line; std::getline(lines, line);) {
    const size_t at = line.find(tag);
    if (at != std::string::npos) ids.insert(std::stoi(line.substr(at + tag.size())));
  }
  return ids;
}

TEST(BinIndexWithOgrinfo, GdalFindsEveryFeatureThroughTheWrittenIndex) {
  vemtest::TempDir dir;
  std::mt19937 random(99);
  std::uniform_real_distribution<double> at(0, 1000), size(0, 15);
  std::vector<ERectangle> boxes;
  std::string json = "{\"type\":\"FeatureCollection\",\"features\":[";
  for (int i = 0; i < 800; ++i) {
    const double x = at(random), y = at(random), w = size(random), h = size(random);
    boxes.emplace_back(x, y, x + w, y + h);
    const std::string x0 = number(x), y0 = number(y), x1 = number(x + w), y1 = number(y + h);
    json += std::string(i ? "," : "") + "{\"type\":\"Feature\",\"properties\":{},\"geometry\":{\"type\":\"Polygon\"," +
            "\"coordinates\":[[[" + x0 + "," + y0 + "],[" + x1 + "," + y0 + "],[" + x1 + "," + y1 + "],[" + x0 + "," +
            y1 + "],[" + x0 + "," + y0 + "]]]}}";
  }
  json += "]}";
  vemtest::writeFile(dir / "boxes.geojson", json);
  const std::string shp = dir / "boxes.shp";
  const vemtest::ToolRun made = vemtest::runTool("ogr2ogr '" + shp + "' '" + (dir / "boxes.geojson") + "' 2>&1");
  ASSERT_EQ(made.status, 0) << made.output;

  ERectangle extent = boxes.front();
  for (const ERectangle& b : boxes) extent.Union(b);
  VemBinIndexBuilder builder(static_cast<int>(boxes.size()), extent);
  for (size_t i = 0; i < boxes.size(); ++i) ASSERT_EQ(builder.AddFeature(static_cast<int32_t>(i + 1), boxes[i]), 1);
  ASSERT_EQ(builder.Finish(CVemUString((dir / "boxes.sbn").c_str())), 1);

  const ERectangle queries[] = {
      ERectangle(100, 100, 300, 300), ERectangle(0, 0, 50, 1000),     ERectangle(480, 480, 520, 520),
      ERectangle(900, 0, 1000, 100),  ERectangle(250, 600, 700, 650), ERectangle(127, 127, 129, 900),
  };
  for (const ERectangle& q : queries) {
    SCOPED_TRACE(number(q.Left()) + " " + number(q.Bottom()) + " " + number(q.Right()) + " " + number(q.Top()));
    bool usedIndex = false;
    const std::set<int> ids = ogrinfoIds(shp, q, usedIndex);
    EXPECT_TRUE(usedIndex) << "ogrinfo did not read the index";
    std::set<int> expected;
    for (size_t i = 0; i < boxes.size(); ++i)
      if (boxes[i].Intersects(q)) expected.insert(static_cast<int>(i));
    EXPECT_EQ(ids, expected);
  }
}

}  // namespace
