// The shapefile feature class: shapefile sets written by ogr2ogr are read as ogrinfo reads them;
// damaged sets give records without geometry or a refused open; the bin index is written, kept
// and rebuilt as the ".shp" changes.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "ShapefileFixtures.h"
#include "corekit/CVemUString.h"
#include "dataobjects/CVemVariant.h"
#include "dataobjects/IVemField.h"
#include "dataobjects/IVemRow.h"
#include "geomkit/IVemGeometry.h"
#include "shapeaccess/CRTreeManager.h"
#include "shapeaccess/CShpBoundingBoxImpl.h"
#include "shapeaccess/CShpFileHeader.h"
#include "shapeaccess/CShpList.h"
#include "vemtest/RecordingSink.h"
#include "vemtest/RunTool.h"
#include "vemtest/TempDir.h"

namespace {

using shapetest::featureCollection;
using shapetest::openShapefile;
using shapetest::writeShapefile;

struct Fixture {
  const char* name;
  const char* ogrType;
  VemFeatureType type;
  std::vector<std::pair<std::string, std::string>> features;
};

const Fixture kFixtures[] = {
    {"points",
     "Point",
     VemFeatureTypePoint,
     {{R"({"type":"Point","coordinates":[10.5,20.25]})", "a"},
      {R"({"type":"Point","coordinates":[-3,7.125]})", "b"},
      {R"({"type":"Point","coordinates":[100,-50]})", "c"}}},
    {"multipoints",
     "Multi Point",
     VemFeatureTypePoint,
     {{R"({"type":"MultiPoint","coordinates":[[1,2],[3,4],[5,6]]})", "a"},
      {R"({"type":"MultiPoint","coordinates":[[-10,0.5]]})", "b"}}},
    {"lines",
     "Line String",
     VemFeatureTypeLine,
     {{R"({"type":"LineString","coordinates":[[0,0],[10,10],[20,0]]})", "a"},
      {R"({"type":"MultiLineString","coordinates":[[[30,30],[40,40]],[[50,50],[60,55],[70,50]]]})", "b"}}},
    {"polygons",
     "Polygon",
     VemFeatureTypePolygon,
     {{R"({"type":"Polygon","coordinates":[[[0,0],[0,100],[100,100],[100,0],[0,0]],[[20,20],[40,20],[40,40],[20,40],[20,20]]]})",
       "holed"},
      {R"({"type":"MultiPolygon","coordinates":[[[[200,0],[200,50],[250,50],[250,0],[200,0]]],[[[300,0],[300,10],[310,10],[310,0],[300,0]]]]})",
       "twoparts"},
      {"null", "nothing"},
      {R"({"type":"Polygon","coordinates":[[[-50,-50],[-50,-10],[-10,-10],[-10,-50],[-50,-50]]]})", "south"}}},
};

TEST(ShapeFile, ReadsWhatOgrinfoReads) {
  vemtest::WithRecordingSink sink;
  vemtest::TempDir dir;
  for (const Fixture& f : kFixtures) {
    SCOPED_TRACE(f.name);
    writeShapefile(dir.path().string(), f.name, featureCollection(f.features));
    const std::string shp = dir / (std::string(f.name) + ".shp");
    const shapetest::OgrSummary summary = shapetest::ogrSummary(shp);
    VemRef<CShpShapeFileImpl> shapeFile = openShapefile(dir.path().string(), f.name);
    EXPECT_EQ(shapeFile->getRecCount(nullptr), summary.count);
    EXPECT_EQ(shapeFile->getFeatureType(), f.type);
    EXPECT_EQ(summary.geometry, f.ogrType);
    VemRef<IVemEnvelope> extent(shapeFile->getExtent());
    EXPECT_DOUBLE_EQ(extent->getX(), summary.extent[0]);
    EXPECT_DOUBLE_EQ(extent->getY(), summary.extent[1]);
    EXPECT_DOUBLE_EQ(extent->getX() + extent->getWidth(), summary.extent[2]);
    EXPECT_DOUBLE_EQ(extent->getY() + extent->getHeight(), summary.extent[3]);

    const std::map<long, shapetest::Parts> expected = shapetest::ogrGeometries(shp);
    ASSERT_EQ(static_cast<long>(expected.size()), summary.count);
    for (const auto& [fid, parts] : expected) {
      SCOPED_TRACE(fid);
      VemRef<IVemFeatureGeometry> geometry(shapeFile->readGeometry(static_cast<int>(fid + 1)));
      CVemUString all("#ALL#");
      VemRef<IVemRow> row(shapeFile->getRecord(static_cast<int>(fid + 1), all));
      if (parts.empty()) {
        // The null-shape record: no geometry, so no feature either.
        EXPECT_FALSE(geometry);
        EXPECT_FALSE(row);
        continue;
      }
      ASSERT_TRUE(geometry);
      EXPECT_EQ(shapetest::partsOf(geometry.get()), parts);
      ASSERT_TRUE(row);
      const int name = row->find(CVemUString("NAME"));
      ASSERT_GE(name, 0);
      VemRef<CVemVariant> value(row->getValue(name));
      CVemUString text = value->operator CVemUString();
      text.strip();  // the table stores texts blank-padded to the field width
      EXPECT_EQ(text, CVemUString(f.features[static_cast<size_t>(fid)].second.c_str()));
    }
    EXPECT_FALSE(shapeFile->readGeometry(0));
    EXPECT_FALSE(shapeFile->readGeometry(static_cast<int>(summary.count + 1)));
  }
}

TEST(ShapeFile, SubFieldsChooseTheRowButNotTheGeometry) {
  vemtest::WithRecordingSink sink;
  vemtest::TempDir dir;
  writeShapefile(dir.path().string(), "polygons", featureCollection(kFixtures[3].features));
  VemRef<CShpShapeFileImpl> shapeFile = openShapefile(dir.path().string(), "polygons");
  struct Case {
    const char* subFields;
    std::vector<std::string> names;
  };
  const Case cases[] = {{"NAME #SHAPE#", {"NAME", "#SHAPE#"}}, {"NAME", {"NAME"}}, {"#SHAPE#", {"#SHAPE#"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.subFields);
    CVemUString subFields(c.subFields);
    VemRef<IVemRow> row(shapeFile->getRecord(1, subFields));
    ASSERT_TRUE(row);
    ASSERT_EQ(row->getFieldCount(), static_cast<int>(c.names.size()));
    for (size_t i = 0; i < c.names.size(); ++i) {
      VemRef<IVemField> field(row->getField(static_cast<int>(i)));
      EXPECT_EQ(field->getName(), CVemUString(c.names[i].c_str()));
    }
    auto* feature = dynamic_cast<IVemFeature*>(row.get());
    ASSERT_TRUE(feature);
    VemRef<IVemFeatureGeometry> geometry(feature->getGeometry());
    EXPECT_TRUE(geometry) << "the feature carries its geometry whatever the fields";
    const int shape = row->find(CVemUString("#SHAPE#"));
    if (shape >= 0) {
      VemRef<CVemVariant> value(row->getValue(shape));
      ASSERT_TRUE(value);
      EXPECT_EQ(value->type(), CVemVariant::Type::TypeGeometry);
    }
  }
}

TEST(ShapeFile, HeaderAndBoxReadTheStoredLayout) {
  unsigned char bytes[CShpFileHeader::SIZE] = {};
  bytes[0] = 0x00, bytes[1] = 0x00, bytes[2] = 0x27, bytes[3] = 0x0a;  // 9994 big-endian
  bytes[24 + 3] = 60;                                                  // 60 words big-endian
  bytes[28] = 0xe8, bytes[29] = 0x03;                                  // version 1000 little-endian
  bytes[32] = 5;
  const double box[4] = {-1.5, 2, 3.25, 4};
  std::memcpy(bytes + 36, box, sizeof box);  // the test host is little-endian, as the file
  CShpFileHeader header;
  header.parse(bytes);
  EXPECT_EQ(header.getFileCode(), 9994);
  EXPECT_EQ(header.getFileLength(), 60);
  EXPECT_EQ(header.getVersion(), 1000);
  EXPECT_EQ(header.getShapeType(), 5);
  VemRef<IVemEnvelope> envelope(header.getBox());
  EXPECT_EQ(envelope->getX(), -1.5);
  EXPECT_EQ(envelope->getWidth(), 4.75);
  EXPECT_EQ(envelope->getHeight(), 2);

  VemRef<CShpBoundingBoxImpl> a(new CShpBoundingBoxImpl(0, 0, 10, 10));
  struct Case {
    const char* name;
    double x0, y0, x1, y1;
    int meets;
  };
  const Case cases[] = {{"inside", 2, 2, 3, 3, 1},
                        {"touching corner", 10, 10, 12, 12, 1},
                        {"right of", 10.5, 0, 12, 10, 0},
                        {"below", 0, -5, 10, -0.1, 0},
                        {"around", -5, -5, 20, 20, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CShpBoundingBoxImpl> b(new CShpBoundingBoxImpl(c.x0, c.y0, c.x1, c.y1));
    EXPECT_EQ(a->intersects(*b), c.meets);
    EXPECT_EQ(b->intersects(*a), c.meets);
  }
  double grown = 3;
  EXPECT_EQ(a->grow(grown), 3);
  EXPECT_EQ(a->getWidth(), 10);
  a->setX(4);
  EXPECT_EQ(a->getWidth(), 6) << "setX moves only the minimum";
  VemRef<IVemPolygon> ring(a->toPolygon());
  EXPECT_EQ(shapetest::partsOf(ring.get()), (shapetest::Parts{{4, 0, 4, 10, 10, 10, 10, 0, 4, 0}}));
}

// Big-endian 32-bit value into a file at an offset.
void patchBigEndian(const std::string& path, long offset, int32_t value) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  const unsigned char bytes[4] = {static_cast<unsigned char>(value >> 24), static_cast<unsigned char>(value >> 16),
                                  static_cast<unsigned char>(value >> 8), static_cast<unsigned char>(value)};
  file.seekp(offset);
  file.write(reinterpret_cast<const char*>(bytes), 4);
}
void patchLittleEndian(const std::string& path, long offset, int32_t value) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.seekp(offset);
  file.write(reinterpret_cast<const char*>(&value), 4);
}

TEST(ShapeFile, DamagedRecordsHaveNoGeometry) {
  // The polygon fixture: record 1 (holed, 2 parts, 10 points) starts at byte 100.
  struct Case {
    const char* name;
    void (*damage)(const std::string& shp, const std::string& shx);
    int badRecord;
  };
  const Case cases[] = {
      {"shx entry past the end of shp",
       [](const std::string&, const std::string& shx) { patchBigEndian(shx, 100, 1000000); }, 1},
      {"negative offset", [](const std::string&, const std::string& shx) { patchBigEndian(shx, 100, -4); }, 1},
      {"content length below the counts",
       [](const std::string&, const std::string& shx) { patchBigEndian(shx, 104, 22); }, 1},
      {"part count above the point count",
       [](const std::string& shp, const std::string&) { patchLittleEndian(shp, 108 + 36, 11); }, 1},
      {"point count larger than the record",
       [](const std::string& shp, const std::string&) { patchLittleEndian(shp, 108 + 40, 100000); }, 1},
      {"negative part start", [](const std::string& shp, const std::string&) { patchLittleEndian(shp, 108 + 48, -1); },
       1},
      {"part start not below the point count",
       [](const std::string& shp, const std::string&) { patchLittleEndian(shp, 108 + 48, 10); }, 1},
      {"negative point count",
       [](const std::string& shp, const std::string&) { patchLittleEndian(shp, 108 + 40, -10); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vemtest::WithRecordingSink sink;
    vemtest::TempDir dir;
    writeShapefile(dir.path().string(), "polygons", featureCollection(kFixtures[3].features));
    c.damage(dir / "polygons.shp", dir / "polygons.shx");
    VemRef<CShpShapeFileImpl> shapeFile = openShapefile(dir.path().string(), "polygons");
    EXPECT_FALSE(shapeFile->readGeometry(c.badRecord));
    VemRef<IVemFeatureGeometry> other(shapeFile->readGeometry(2));
    EXPECT_TRUE(other) << "the other records stay readable";
    EXPECT_EQ(shapeFile->getLastError(), 0);
  }
}

TEST(ShapeFile, DamagedHeadersAreRefused) {
  struct Case {
    const char* name;
    void (*damage)(const std::string& shp, const std::string& shx);
    const char* message;
  };
  const Case cases[] = {
      {"shp cut inside its header", [](const std::string& shp, const std::string&) { truncate(shp.c_str(), 60); },
       "msgINVALIDHEADER"},
      {"shx claims more entries than it holds",
       [](const std::string&, const std::string& shx) { patchBigEndian(shx, 24, 50 + 4 * 1000); }, "msgINVALIDHEADER"},
      {"shx length below its header", [](const std::string&, const std::string& shx) { patchBigEndian(shx, 24, 10); },
       "msgINVALIDHEADER"},
      {"shx missing", [](const std::string&, const std::string& shx) { unlink(shx.c_str()); }, "msgOPENFAIL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vemtest::WithRecordingSink sink;
    vemtest::TempDir dir;
    writeShapefile(dir.path().string(), "polygons", featureCollection(kFixtures[3].features));
    c.damage(dir / "polygons.shp", dir / "polygons.shx");
    VemRef<CShpShapeFileImpl> shapeFile(
        new CShpShapeFileImpl(CVemUString(dir.path().c_str()), CVemUString("polygons"), nullptr, CVemUString(), 0, 0));
    EXPECT_NE(shapeFile->init(1), 0);
    EXPECT_NE(sink.sink->printed().find(c.message), std::string::npos) << sink.sink->printed();
  }
}

TEST(ShapeFile, ShxOfAHeaderAloneHasNoRecords) {
  vemtest::WithRecordingSink sink;
  vemtest::TempDir dir;
  writeShapefile(dir.path().string(), "polygons", featureCollection(kFixtures[3].features));
  truncate((dir / "polygons.shx").c_str(), 100);
  patchBigEndian(dir / "polygons.shx", 24, 50);
  VemRef<CShpShapeFileImpl> shapeFile = openShapefile(dir.path().string(), "polygons");
  EXPECT_EQ(shapeFile->getRecCount(nullptr), 0);
}

TEST(ShapeFile, BinIndexIsWrittenKeptAndRebuilt) {
  vemtest::WithRecordingSink sink;
  vemtest::TempDir dir;
  writeShapefile(dir.path().string(), "polygons", featureCollection(kFixtures[3].features));
  const std::string sbn = dir / "polygons.sbn";
  {
    VemRef<CShpShapeFileImpl> shapeFile = openShapefile(dir.path().string(), "polygons");
    EXPECT_TRUE(shapeFile->usesBinIndex());
  }
  ASSERT_TRUE(std::filesystem::exists(sbn));
  ASSERT_TRUE(std::filesystem::exists(dir / "polygons.sbx"));
  // GDAL reads our pair and finds what it finds without it.
  const std::string spat = "-spat 10 10 210 30";
  const std::set<long> withPair = shapetest::ogrIds(dir / "polygons.shp", spat);
  const vemtest::ToolRun run =
      vemtest::runTool("ogrinfo -ro -q -al " + spat + " '" + (dir / "polygons.shp") + "' 2>&1");
  EXPECT_EQ(run.output.find("ERROR"), std::string::npos) << run.output;
  EXPECT_EQ(withPair, (std::set<long>{0, 1}));

  const auto written = std::filesystem::last_write_time(sbn);
  {
    VemRef<CShpShapeFileImpl> shapeFile = openShapefile(dir.path().string(), "polygons");
    EXPECT_TRUE(shapeFile->usesBinIndex());
  }
  EXPECT_EQ(std::filesystem::last_write_time(sbn), written) << "an index as new as the .shp is kept";

  // An index older than the .shp is written anew.
  std::filesystem::last_write_time(sbn, written - std::chrono::seconds(10));
  {
    VemRef<CShpShapeFileImpl> shapeFile = openShapefile(dir.path().string(), "polygons");
    EXPECT_TRUE(shapeFile->usesBinIndex());
  }
  EXPECT_GE(std::filesystem::last_write_time(sbn), written);
  EXPECT_EQ(shapetest::ogrIds(dir / "polygons.shp", spat), withPair);
}

TEST(ShapeFile, ReadOnlyDirectorySharesOneRTree) {
  vemtest::WithRecordingSink sink;
  vemtest::TempDir dir;
  writeShapefile(dir.path().string(), "polygons", featureCollection(kFixtures[3].features));
  // A folder in the way of the index's temporary and final names makes the write fail, as a
  // read-only folder does, whoever runs the test.
  std::filesystem::create_directory(dir / "polygons.sbn");
  std::filesystem::create_directory(dir / "polygons.sbx");
  const int treesBefore = CRTreeManager::instance().getCount();
  VemRef<CShpShapeFileImpl> first = openShapefile(dir.path().string(), "polygons");
  VemRef<CShpShapeFileImpl> second = openShapefile(dir.path().string(), "polygons");
  EXPECT_FALSE(first->usesBinIndex());
  EXPECT_FALSE(second->usesBinIndex());
  EXPECT_EQ(CRTreeManager::instance().getCount(), treesBefore + 1);
  VemRef<CShpBoundingBoxImpl> box(new CShpBoundingBoxImpl(-60, -60, 45, 45));
  std::unique_ptr<CShpList> found(first->spatialSearch(*box));
  ASSERT_TRUE(found);
  EXPECT_EQ(found->getCount(), 2);
  first->close();
  second->close();
  EXPECT_EQ(CRTreeManager::instance().getCount(), treesBefore);
}

TEST(ShapeFile, ProjectionAndCodePageFiles) {
  vemtest::WithRecordingSink sink;
  vemtest::TempDir dir;
  writeShapefile(dir.path().string(), "polygons", featureCollection(kFixtures[3].features));
  vemtest::writeFile(dir / "polygons.cpg", " 1252\r\n");
  vemtest::writeFile(dir / "polygons.prj", "");
  VemRef<CShpShapeFileImpl> shapeFile = openShapefile(dir.path().string(), "polygons");
  EXPECT_EQ(shapeFile->getCodePage(), CVemUString("1252"));
  VemRef<IVemCoordSys> none(shapeFile->getCoordSys());
  EXPECT_FALSE(none) << "an empty .prj keeps the workspace's system (none here)";
}

}  // namespace
