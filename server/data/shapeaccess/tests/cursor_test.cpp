// The shapefile cursor: attribute and spatial queries over shapefile sets written by ogr2ogr
// select the features ogrinfo selects; clipping, generalising, projecting and a change of the
// files behave as the callers expect.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "ShapefileFixtures.h"
#include "coordsys/CVemCoordSys.h"
#include "corekit/CVemString.h"
#include "corekit/CVemUString.h"
#include "dataobjects/CVemQueryImpl.h"
#include "dataobjects/CVemSpatialFilterImpl.h"
#include "dataobjects/CVemSpatialQueryImpl.h"
#include "dataobjects/CVemVariant.h"
#include "dataobjects/IVemCursor.h"
#include "dataobjects/IVemRow.h"
#include "geomkit/CVemEnvelopeImpl.h"
#include "geomkit/CVemPolygonImpl.h"
#include "geomkit/IVemGeometry.h"
#include "shapeaccess/CShpCursorImpl.h"
#include "shapeaccess/CShpList.h"
#include "shapeaccess/ShapeAccessCodes.h"
#include "shapeaccess/VemBinIndexBuilder.h"
#include "vemtest/Cs2cs.h"
#include "vemtest/RecordingSink.h"
#include "vemtest/RunTool.h"
#include "vemtest/TempDir.h"

namespace {

using shapetest::drain;
using shapetest::openShapefile;

std::string number(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", v);
  return text;
}

// Triangles and thin diagonal bars over 0..1000: many whose envelopes meet a window that the
// shapes themselves miss. NAME alternates "a" and "b".
std::string scatteredShapes(int count) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> at(0, 1000), size(5, 60);
  std::vector<std::pair<std::string, std::string>> features;
  for (int i = 0; i < count; ++i) {
    const double x = at(random), y = at(random), w = size(random), h = size(random);
    const std::string ring = "[[" + number(x) + "," + number(y) + "],[" + number(x + w) + "," + number(y) + "],[" +
                             number(x + w) + "," + number(y + h) + "],[" + number(x) + "," + number(y) + "]]";
    features.emplace_back("{\"type\":\"Polygon\",\"coordinates\":[" + ring + "]}", i % 2 ? "b" : "a");
  }
  return shapetest::featureCollection(features);
}

VemRef<IVemGeometry> rectangle(double x0, double y0, double x1, double y1) {
  VemRef<CVemEnvelopeImpl> box(new CVemEnvelopeImpl());
  box->set(x0, y0, x1, y1);
  return VemRef<IVemGeometry>(box->toPolygon());
}

VemRef<CVemSpatialQueryImpl> spatialQuery(const char* subFields, const char* where,
                                          const std::vector<std::pair<VemRef<IVemGeometry>, int>>& filters) {
  VemRef<CVemSpatialQueryImpl> query(
      new CVemSpatialQueryImpl(CVemUString(subFields), CVemUString(where), CVemUString()));
  for (const auto& [geometry, relation] : filters) {
    VemRef<CVemSpatialFilterImpl> filter(new CVemSpatialFilterImpl(*geometry, 1));
    filter->setSpatialRelation(static_cast<VemSpatialRelationType>(relation));
    query->addSpatialFilter(filter.get());
  }
  return query;
}

std::set<long> idsOf(const std::map<long, VemRef<IVemGeometry>>& features) {
  std::set<long> ids;
  for (const auto& entry : features) ids.insert(entry.first);
  return ids;
}

// ogrinfo's fids (from 0) as our feature numbers (from 1).
std::set<long> ogrNumbers(const std::string& shp, const std::string& arguments) {
  std::set<long> ids;
  for (long fid : shapetest::ogrIds(shp, arguments)) ids.insert(fid + 1);
  return ids;
}

class CursorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shapetest::writeShapefile(dir.path().string(), "shapes", scatteredShapes(300));
    shp = dir / "shapes.shp";
    shapeFile = openShapefile(dir.path().string(), "shapes");
  }
  std::map<long, VemRef<IVemGeometry>> run(IVemQuery* query) {
    VemRef<IVemCursor> cursor(shapeFile->search(query));
    EXPECT_TRUE(cursor);
    return drain(cursor.get());
  }

  vemtest::WithRecordingSink sink;
  vemtest::TempDir dir;
  std::string shp;
  VemRef<CShpShapeFileImpl> shapeFile;
};

TEST_F(CursorTest, SpatialFiltersSelectWhatOgrinfoSelects) {
  struct Case {
    const char* name;
    double x0, y0, x1, y1;
    const char* where;
  };
  const Case cases[] = {{"small window", 200, 200, 260, 240, ""},
                        {"tenth", 0, 0, 316, 316, ""},
                        {"whole", -10, -10, 1100, 1100, ""},
                        {"window with a where clause", 100, 100, 600, 500, "NAME = 'a'"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string spat = "-spat " + number(c.x0) + " " + number(c.y0) + " " + number(c.x1) + " " + number(c.y1) +
                             (*c.where ? std::string(" -where \"") + c.where + "\"" : std::string());
    // Relation 1: the shapes themselves meet the rectangle, as OGR's filter tests them.
    VemRef<CVemSpatialQueryImpl> exact =
        spatialQuery("#ID# NAME #SHAPE#", c.where, {{rectangle(c.x0, c.y0, c.x1, c.y1), 1}});
    const std::set<long> found = idsOf(run(exact.get()));
    EXPECT_EQ(found, ogrNumbers(shp, spat));
    EXPECT_FALSE(found.empty());

    // Relation 0: every feature whose envelope meets the rectangle.
    std::set<long> byEnvelope;
    for (const auto& [fid, parts] :
         shapetest::ogrGeometries(shp, *c.where ? std::string("-where \"") + c.where + "\"" : "")) {
      double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
      for (const auto& part : parts)
        for (size_t i = 0; i + 1 < part.size(); i += 2) {
          x0 = std::min(x0, part[i]), x1 = std::max(x1, part[i]);
          y0 = std::min(y0, part[i + 1]), y1 = std::max(y1, part[i + 1]);
        }
      if (x0 <= c.x1 && c.x0 <= x1 && y0 <= c.y1 && c.y0 <= y1) byEnvelope.insert(fid + 1);
    }
    VemRef<CVemSpatialQueryImpl> envelope = spatialQuery("#ID#", c.where, {{rectangle(c.x0, c.y0, c.x1, c.y1), 0}});
    EXPECT_EQ(idsOf(run(envelope.get())), byEnvelope);
    EXPECT_TRUE(std::includes(byEnvelope.begin(), byEnvelope.end(), found.begin(), found.end()));
  }
}

// The same window as a polygon with an extra vertex on its bottom edge: not taken for a rectangle,
// so each candidate goes through the shape library, whose answers the rectangle test must give.
VemRef<IVemGeometry> rectangleWithMidpoint(double x0, double y0, double x1, double y1) {
  CVemPt points[] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {(x0 + x1) / 2, y0}, {x0, y0}};
  unsigned long start = 0;
  return VemRef<IVemGeometry>(new CVemPolygonImpl(points, 6, 1, &start, 0, nullptr, 0.0));
}

TEST_F(CursorTest, RectangleFiltersSelectWhatTheShapeLibrarySelects) {
  const double windows[][4] = {
      {200, 200, 260, 240}, {0, 0, 316, 316}, {333.5, 120.25, 701, 640}, {-10, -10, 1100, 1100}};
  for (const auto& w : windows) {
    SCOPED_TRACE(number(w[0]) + " " + number(w[1]));
    VemRef<CVemSpatialQueryImpl> fast = spatialQuery("#ID#", "", {{rectangle(w[0], w[1], w[2], w[3]), 1}});
    VemRef<CVemSpatialQueryImpl> library =
        spatialQuery("#ID#", "", {{rectangleWithMidpoint(w[0], w[1], w[2], w[3]), 1}});
    const std::set<long> found = idsOf(run(fast.get()));
    EXPECT_EQ(found, idsOf(run(library.get())));
    EXPECT_FALSE(found.empty());
  }
}

TEST_F(CursorTest, FiltersOutsideTheExtentOrTwoFiltersTogether) {
  VemRef<CVemSpatialQueryImpl> outside = spatialQuery("#ID#", "", {{rectangle(5000, 5000, 6000, 6000), 1}});
  VemRef<IVemCursor> cursor(shapeFile->search(outside.get()));
  ASSERT_TRUE(cursor);
  EXPECT_TRUE(drain(cursor.get()).empty());

  VemRef<CVemSpatialQueryImpl> first = spatialQuery("#ID#", "", {{rectangle(100, 100, 500, 500), 1}});
  VemRef<CVemSpatialQueryImpl> second = spatialQuery("#ID#", "", {{rectangle(300, 300, 800, 800), 1}});
  VemRef<CVemSpatialQueryImpl> both =
      spatialQuery("#ID#", "", {{rectangle(100, 100, 500, 500), 1}, {rectangle(300, 300, 800, 800), 1}});
  const std::set<long> a = idsOf(run(first.get())), b = idsOf(run(second.get()));
  std::set<long> expected;
  std::set_intersection(a.begin(), a.end(), b.begin(), b.end(), std::inserter(expected, expected.begin()));
  VemRef<IVemCursor> bothCursor(shapeFile->search(both.get()));
  auto* shpCursor = dynamic_cast<CShpCursorImpl*>(bothCursor.get());
  ASSERT_TRUE(shpCursor && shpCursor->getCandidates());
  // The candidates are what the index answers for the intersection of the two envelopes.
  VemRef<CVemEnvelopeImpl> box(new CVemEnvelopeImpl());
  box->set(300, 300, 500, 500);
  std::unique_ptr<CShpList> inBox(shapeFile->spatialSearch(*box));
  EXPECT_EQ(shpCursor->getCandidates()->getCount(), inBox->getCount());
  EXPECT_EQ(idsOf(drain(bothCursor.get())), expected);
  EXPECT_FALSE(expected.empty());
}

TEST_F(CursorTest, AttributeQueriesWithoutTheShapeReadNoGeometry) {
  // With the .shp cut after its header every geometry read fails: a query that needs none still
  // yields every row, one that selects the shape says for each record that it has none.
  std::filesystem::resize_file(shp, 100);
  VemRef<CShpShapeFileImpl> cut = openShapefile(dir.path().string(), "shapes");
  VemRef<CVemQueryImpl> names(new CVemQueryImpl(CVemUString("#ID# NAME"), CVemUString("NAME = 'b'"), CVemUString()));
  VemRef<IVemCursor> cursor(cut->search(names.get()));
  ASSERT_TRUE(cursor);
  EXPECT_EQ(drain(cursor.get()).size(), 150u);
  EXPECT_EQ(sink.sink->printed().find("msgNOGEOMETRYREAD"), std::string::npos);
  EXPECT_EQ(cut->getRecCount(names.get()), 150);

  VemRef<CVemQueryImpl> shapes(new CVemQueryImpl(CVemUString("#ID# #SHAPE#"), CVemUString(), CVemUString()));
  VemRef<IVemCursor> withShape(cut->search(shapes.get()));
  ASSERT_TRUE(withShape);
  drain(withShape.get());
  EXPECT_NE(sink.sink->printed().find("msgNOGEOMETRYREAD"), std::string::npos);
}

TEST_F(CursorTest, ClipModeCutsPolygonsToTheFilterEnvelope) {
  VemRef<CVemSpatialQueryImpl> query = spatialQuery("#ID# #SHAPE#", "", {{rectangle(200, 200, 400, 400), 0}});
  query->setClipMode(1);
  const auto features = run(query.get());
  ASSERT_FALSE(features.empty());
  int cut = 0;
  for (const auto& [id, geometry] : features) {
    ASSERT_TRUE(geometry);
    VemRef<IVemEnvelope> e(geometry->getEnvelope());
    EXPECT_GE(e->getX(), 200 - 1e-6);
    EXPECT_GE(e->getY(), 200 - 1e-6);
    EXPECT_LE(e->getX() + e->getWidth(), 400 + 1e-6);
    EXPECT_LE(e->getY() + e->getHeight(), 400 + 1e-6);
    VemRef<IVemFeatureGeometry> whole(shapeFile->readGeometry(static_cast<int>(id)));
    VemRef<IVemEnvelope> w(whole->getEnvelope());
    if (w->getX() < 200 || w->getX() + w->getWidth() > 400) ++cut;
  }
  EXPECT_GT(cut, 0) << "some polygons reach past the window";
}

TEST(CursorGeneralisation, ALineShrunkToAPointYieldsNullButTheCursorGoesOn) {
  vemtest::WithRecordingSink sink;
  vemtest::TempDir dir;
  shapetest::writeShapefile(
      dir.path().string(), "lines",
      shapetest::featureCollection({{R"({"type":"LineString","coordinates":[[0,0],[0.001,0.001],[0.002,0]]})", "tiny"},
                                    {R"({"type":"LineString","coordinates":[[0,0],[100,100]]})", "long"}}));
  VemRef<CShpShapeFileImpl> shapeFile = openShapefile(dir.path().string(), "lines");
  VemRef<CVemQueryImpl> query(new CVemQueryImpl(CVemUString("#ID# #SHAPE#"), CVemUString(), CVemUString()));
  query->setAccuracy(1.0);
  VemRef<IVemCursor> cursor(shapeFile->search(query.get()));
  ASSERT_TRUE(cursor);
  ASSERT_TRUE(cursor->hasMore());
  VemRef<IVemData> first(cursor->next());
  EXPECT_FALSE(first);
  EXPECT_TRUE(cursor->hasMore());
  VemRef<IVemData> second(cursor->next());
  EXPECT_TRUE(second);
  EXPECT_FALSE(cursor->hasMore());
}

TEST(CursorProjection, GeographicDataComesOutInUtmAsCs2csConverts) {
  vemtest::WithRecordingSink sink;
  vemtest::TempDir dir;
  shapetest::writeShapefile(dir.path().string(), "places",
                            shapetest::featureCollection({{R"({"type":"Point","coordinates":[9.1,45.5]})", "a"},
                                                          {R"({"type":"Point","coordinates":[11.25,47.75]})", "b"},
                                                          {R"({"type":"Point","coordinates":[7.5,44.0]})", "c"}}),
                            "-a_srs EPSG:4326");
  VemRef<CShpShapeFileImpl> shapeFile = openShapefile(dir.path().string(), "places");
  VemRef<IVemCoordSys> data(shapeFile->getCoordSys());
  ASSERT_TRUE(data) << "the .prj gives the data's system";

  VemRef<CVemCoordSys> utm(new CVemCoordSys());
  ASSERT_EQ(utm->setCartomath_CoordSys(32632), 1);
  VemRef<CVemSpatialQueryImpl> query = spatialQuery("#ID# #SHAPE#", "", {});
  query->setFeatureCoordSys(utm.get());
  const auto features = drain(VemRef<IVemCursor>(shapeFile->search(query.get())).get());
  ASSERT_EQ(features.size(), 3u);
  const std::vector<double> expected =
      vemtest::runCs2cs("-f %.9f EPSG:4326 EPSG:32632", {45.5, 9.1, 47.75, 11.25, 44.0, 7.5});
  long i = 0;
  for (const auto& [id, geometry] : features) {
    const shapetest::Parts parts = shapetest::partsOf(geometry.get());
    ASSERT_EQ(parts.size(), 1u);
    ASSERT_EQ(parts[0].size(), 2u);
    EXPECT_NEAR(parts[0][0], expected[static_cast<size_t>(2 * i)], 1e-6);
    EXPECT_NEAR(parts[0][1], expected[static_cast<size_t>(2 * i + 1)], 1e-6);
    ++i;
  }

  // A filter given in UTM selects what OGR selects with the same window in that system (this
  // ogrinfo lacks -spat_srs; ogr2ogr has it and lists the names, which are the features' letters).
  struct Window {
    const char* name;
    double half;
  };
  for (const Window& w : {Window{"one point", 1000}, Window{"all three", 400000}}) {
    SCOPED_TRACE(w.name);
    const double x0 = expected[0] - w.half, y0 = expected[1] - w.half, x1 = expected[0] + w.half,
                 y1 = expected[1] + w.half;
    VemRef<CVemSpatialQueryImpl> filtered = spatialQuery("#ID#", "", {{rectangle(x0, y0, x1, y1), 1}});
    filtered->setCoordSys(utm.get());
    const vemtest::ToolRun ogr =
        vemtest::runTool("ogr2ogr -f CSV /vsistdout/ '" + (dir / "places.shp") + "' -spat " + number(x0) + " " +
                         number(y0) + " " + number(x1) + " " + number(y1) + " -spat_srs EPSG:32632");
    ASSERT_EQ(ogr.status, 0) << ogr.errors;
    std::set<long> selected;
    std::istringstream lines(ogr.output);
    for (std::string line; std::getline(lines, line);)
      if (line.size() >= 1 && line[0] >= 'a' && line[0] <= 'c') selected.insert(line[0] - 'a' + 1);
    EXPECT_FALSE(selected.empty());
    EXPECT_EQ(idsOf(drain(VemRef<IVemCursor>(shapeFile->search(filtered.get())).get())), selected);
  }
}

TEST(CursorChange, TouchingTheShpBreaksTheQueryAndTheNextSearchReopens) {
  vemtest::WithRecordingSink sink;
  vemtest::TempDir dir;
  shapetest::writeShapefile(dir.path().string(), "shapes", scatteredShapes(20));
  VemRef<CShpShapeFileImpl> shapeFile = openShapefile(dir.path().string(), "shapes", 1);
  VemRef<CVemQueryImpl> query(new CVemQueryImpl(CVemUString("#ID# #SHAPE#"), CVemUString(), CVemUString()));
  VemRef<IVemCursor> cursor(shapeFile->search(query.get()));
  ASSERT_TRUE(cursor);
  VemRef<IVemData> first(cursor->next());
  ASSERT_TRUE(first);
  const auto shp = std::filesystem::path(dir / "shapes.shp");
  std::filesystem::last_write_time(shp, std::filesystem::last_write_time(shp) + std::chrono::seconds(3));
  while (cursor->hasMore()) VemRef<IVemData>(cursor->next());
  auto* shpCursor = dynamic_cast<CShpCursorImpl*>(cursor.get());
  EXPECT_EQ(shpCursor->getLastError(true), SHP_CHANGED);
  EXPECT_EQ(cursor->isValid(), 0);
  const std::string printed = sink.sink->printed();
  EXPECT_NE(printed.find("msgQUERYBROKEN"), std::string::npos) << printed;

  VemRef<IVemCursor> again(shapeFile->search(query.get()));
  ASSERT_TRUE(again);
  EXPECT_EQ(shapeFile->getInitCount(), 2);
  EXPECT_EQ(drain(again.get()).size(), 20u);
}

TEST(CursorCodePage, AccentedNamesReadAsOgrinfoReadsThem) {
  vemtest::WithRecordingSink sink;
  vemtest::TempDir dir;
  shapetest::writeShapefile(dir.path().string(), "names",
                            shapetest::featureCollection({{R"({"type":"Point","coordinates":[1,1]})", "Zürich"},
                                                          {R"({"type":"Point","coordinates":[2,2]})", "Besançon"}}),
                            "-lco ENCODING=CP1252");
  vemtest::writeFile(dir / "names.cpg", " 1252\n");
  VemRef<CShpShapeFileImpl> shapeFile = openShapefile(dir.path().string(), "names");
  EXPECT_EQ(shapeFile->getCodePage(), CVemUString("1252"));
  const char* expected[] = {"Zürich", "Besançon"};
  for (int i = 1; i <= 2; ++i) {
    CVemUString fields("NAME");
    VemRef<IVemRow> row(shapeFile->getRecord(i, fields));
    ASSERT_TRUE(row);
    VemRef<CVemVariant> value(row->getValue(0));
    CVemUString text = value->operator CVemUString();
    text.strip();
    EXPECT_EQ(text, CVemUString(expected[i - 1], "UTF-8"));
  }
}

}  // namespace

namespace {

TEST_F(CursorTest, RecordsWithoutReadableGeometryNeverPassASpatialFilter) {
  // Record 1's .shx entry points past the end of the .shp.
  {
    std::fstream shx(dir / "shapes.shx", std::ios::in | std::ios::out | std::ios::binary);
    const unsigned char past[4] = {0x00, 0x7f, 0xff, 0xff};
    shx.seekp(100);
    shx.write(reinterpret_cast<const char*>(past), 4);
  }
  VemRef<CShpShapeFileImpl> damaged = openShapefile(dir.path().string(), "shapes");
  VemRef<CVemSpatialQueryImpl> everything = spatialQuery("#ID#", "", {{rectangle(-10, -10, 1100, 1100), 0}});
  VemRef<IVemCursor> cursor(damaged->search(everything.get()));
  ASSERT_TRUE(cursor);
  const std::set<long> ids = idsOf(drain(cursor.get()));
  EXPECT_EQ(ids.count(1), 0u);
  EXPECT_EQ(ids.size(), 299u);
  EXPECT_NE(sink.sink->printed().find("msgNOGEOMETRYREAD"), std::string::npos);
}

TEST_F(CursorTest, AnIndexOfAnotherFeatureCountIsRebuilt) {
  // An index newer than the .shp but written for five features: it belongs to another state of
  // the files, is written anew, and the query finds what ogrinfo finds.
  shapeFile->close();
  VemBinIndexBuilder builder(5, ERectangle(0, 0, 1000, 1000));
  for (int32_t n = 1; n <= 5; ++n) ASSERT_EQ(builder.AddFeature(n, ERectangle(10, 10, 20, 20)), 1);
  ASSERT_EQ(builder.Finish(CVemUString((dir / "shapes.sbn").c_str())), 1);
  std::filesystem::last_write_time(dir / "shapes.sbn", std::filesystem::last_write_time(shp) + std::chrono::seconds(5));
  VemRef<CShpShapeFileImpl> reopened = openShapefile(dir.path().string(), "shapes");
  ASSERT_TRUE(reopened->usesBinIndex());
  VemRef<CVemSpatialQueryImpl> query = spatialQuery("#ID#", "", {{rectangle(200, 200, 260, 240), 1}});
  EXPECT_EQ(idsOf(drain(VemRef<IVemCursor>(reopened->search(query.get())).get())),
            ogrNumbers(shp, "-spat 200 200 260 240"));
}

}  // namespace

namespace {

TEST_F(CursorTest, ResetAndCloneWalkTheSameFeaturesAgain) {
  struct Case {
    const char* name;
    const char* where;
    bool filtered;
  };
  // With a where clause the relation cannot go to records directly and the walk is checked
  // against the candidates instead.
  const Case cases[] = {
      {"spatial", "", true}, {"spatial and where", "NAME = 'b'", true}, {"where only", "NAME = 'a'", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemSpatialQueryImpl> query = c.filtered
                                             ? spatialQuery("#ID#", c.where, {{rectangle(100, 100, 600, 500), 1}})
                                             : spatialQuery("#ID#", c.where, {});
    VemRef<IVemCursor> cursor(shapeFile->search(query.get()));
    ASSERT_TRUE(cursor);
    CVemUString codePage;
    cursor->getCodePage(codePage);
    EXPECT_EQ(codePage, shapeFile->getCodePage());
    const std::set<long> first = idsOf(drain(cursor.get()));
    EXPECT_FALSE(first.empty());
    cursor->reset();
    EXPECT_EQ(idsOf(drain(cursor.get())), first);
    VemRef<IVemCursor> copy(dynamic_cast<IVemCursor*>(cursor->clone()));
    ASSERT_TRUE(copy);
    EXPECT_EQ(idsOf(drain(copy.get())), first);
    EXPECT_EQ(shapeFile->getRecCount(query.get()), static_cast<long>(first.size()));
  }
}

}  // namespace
