// The partitioned feature class: answers from the newest partition, unqualified field names,
// the partitioned search with and without spatial filters (also across coordinate systems),
// spatial-database layers, and the partition cursor.
#include <gtest/gtest.h>

#include "DataSourceDoubles.h"
#include "DataTestSupport.h"
#include "coordsys/CVemCoordSys.h"
#include "dataobjects/CVemPartitionedFeatureClass.h"
#include "dataobjects/CVemQueryImpl.h"
#include "dataobjects/CVemSpatialFilterImpl.h"
#include "dataobjects/CVemSpatialQueryImpl.h"
#include "geomkit/CVemPolygonImpl.h"

namespace {

const CVemUString kEmpty;

// The NAME values of every record the cursor gives, checking that each is a feature whose
// fields carry unqualified names.
std::vector<std::string> walk(IVemCursor& cursor) {
  std::vector<std::string> names;
  while (IVemData* data = cursor.next()) {
    VemRef<IVemData> record(data);
    VemRef<IVemFeature> feature = VemRef<IVemFeature>::query(data, IID_IVemFeature);
    EXPECT_TRUE(feature);
    if (!feature) continue;
    VemRef<IVemField> field(feature->getField(0));
    EXPECT_EQ("NAME", utf8(field->getName()));
    EXPECT_EQ(0, feature->find(CVemUString("name")));
    VemRef<IVemFeatureGeometry> geometry(feature->getGeometry());
    EXPECT_TRUE(geometry);
    VemRef<CVemVariant> value(feature->getValue(0));
    names.push_back(utf8(value->toString()));
  }
  EXPECT_EQ(0, cursor.hasMore());
  return names;
}

VemRef<CVemPolygonImpl> rectangle(double x0, double y0, double x1, double y1) {
  CVemPt points[5] = {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}, {x0, y0}};
  unsigned long offsets[1] = {0};
  return VemRef<CVemPolygonImpl>(new CVemPolygonImpl(points, 5, 1, offsets, 0, nullptr, 0.0));
}

VemRef<CVemSpatialQueryImpl> spatialQueryOver(double x0, double y0, double x1, double y1,
                                              IVemCoordSys* system = nullptr) {
  VemRef<CVemSpatialQueryImpl> query(new CVemSpatialQueryImpl(kEmpty, kEmpty, kEmpty));
  VemRef<CVemPolygonImpl> box = rectangle(x0, y0, x1, y1);
  VemRef<CVemSpatialFilterImpl> filter(new CVemSpatialFilterImpl(*box, 1));
  filter->setSpatialRelation(VemSpatialRelationEnvelopeIntersection);
  query->addSpatialFilter(filter.get());
  if (system) query->setCoordSys(system);
  return query;
}

// Partitions A, B and C side by side, each of two records, added in that order.
class PartitionedTest : public ::testing::Test {
 protected:
  void build(IVemCoordSys* system, double width) {
    const char* names[3] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
      parts[i] = VemRef<TestFeatureClass>(new TestFeatureClass(names[i], 2, system));
      VemRef<CVemEnvelopeImpl> envelope = envelopeOf(i * width, 0, (i + 1) * width, width);
      featureClass->addPartition(*parts[i], *envelope);
    }
  }
  void SetUp() override { build(nullptr, 10); }

  VemRef<CVemPartitionedFeatureClass> featureClass{
      new CVemPartitionedFeatureClass(CVemUString("parcels"), VemFeatureTypePoint)};
  VemRef<TestFeatureClass> parts[3];
};

}  // namespace

TEST_F(PartitionedTest, UnfilteredSearchWalksTheNewestPartitionFirst) {
  VemRef<CVemQueryImpl> query(new CVemQueryImpl(CVemUString("#ALL#"), CVemUString("POP > 0"), kEmpty));
  VemRef<IVemCursor> cursor(featureClass->search(query.get()));
  ASSERT_TRUE(cursor);
  EXPECT_EQ((std::vector<std::string>{"C-0", "C-1", "B-0", "B-1", "A-0", "A-1"}), walk(*cursor));
  for (const VemRef<TestFeatureClass>& part : parts) {
    EXPECT_EQ(1, part->searches);
    EXPECT_EQ(static_cast<IVemQuery*>(query.get()), part->lastQuery.get());
  }
  CVemUString codePage("x"), error("x");
  cursor->getCodePage(codePage);
  cursor->getError(error);
  EXPECT_EQ("", utf8(codePage));
  EXPECT_EQ("", utf8(error));
  EXPECT_EQ(1, cursor->isValid());
  EXPECT_EQ(nullptr, cursor->queryInterface(IID_IVemData));
  void* self = cursor->queryInterface(IID_IVemCursor);
  EXPECT_EQ(static_cast<void*>(cursor.get()), self);
  cursor->release();
}

TEST_F(PartitionedTest, SpatialFiltersChooseThePartitions) {
  struct Case {
    const char* name;
    double x0, x1;
    std::vector<std::string> records;
  } cases[] = {
      {"inside B only", 12, 18, {"B-0", "B-1"}},
      {"touching A's edge", 10, 18, {"B-0", "B-1", "A-0", "A-1"}},
      {"outside every partition", 40, 50, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemSpatialQueryImpl> query = spatialQueryOver(c.x0, 2, c.x1, 8);
    VemRef<IVemCursor> cursor(featureClass->search(query.get()));
    EXPECT_EQ(c.records, walk(*cursor));
  }
  // Without filters a spatial query walks every partition.
  VemRef<CVemSpatialQueryImpl> empty(new CVemSpatialQueryImpl(kEmpty, kEmpty, kEmpty));
  VemRef<IVemCursor> cursor(featureClass->search(empty.get()));
  EXPECT_EQ(6u, walk(*cursor).size());
}

TEST_F(PartitionedTest, ResetStartsTheWalkAgain) {
  VemRef<IVemCursor> cursor(featureClass->search(nullptr));
  VemRef<IVemData> first(cursor->next());
  cursor->reset();
  EXPECT_EQ((std::vector<std::string>{"C-0", "C-1", "B-0", "B-1", "A-0", "A-1"}), walk(*cursor));

  VemRef<CVemEnvelopeImpl> onlyB = envelopeOf(12, 2, 18, 8);
  VemRef<IVemPartitionCursor> partitions(featureClass->search(onlyB.get(), nullptr));
  for (int pass = 0; pass < 2; ++pass) {
    SCOPED_TRACE(pass);
    EXPECT_EQ(1, partitions->hasMore());
    VemRef<IVemDataset> dataset(partitions->next());
    EXPECT_EQ(static_cast<IVemDataset*>(parts[1].get()), dataset.get());
    EXPECT_EQ(nullptr, partitions->next());
    EXPECT_EQ(0, partitions->hasMore());
    partitions->reset();
  }
}

TEST_F(PartitionedTest, AnswersComeFromTheNewestPartition) {
  EXPECT_EQ("parcels", utf8(featureClass->getName()));
  EXPECT_EQ(VemFeatureTypePoint, featureClass->getFeatureType());
  EXPECT_EQ("SHAPE_C", utf8(featureClass->getShapeFieldName()));
  EXPECT_EQ(2, featureClass->getFieldCount());

  VemRef<IVemField> byIndex(featureClass->getField(0));
  VemRef<IVemField> byName(featureClass->getField(CVemUString("OWNER.C.NAME")));
  VemRef<IVemField> plain(featureClass->getField(1));
  EXPECT_EQ("NAME", utf8(byIndex->getName()));
  EXPECT_EQ("NAME", utf8(byName->getName()));
  EXPECT_EQ("POP", utf8(plain->getName()));
  EXPECT_EQ(10, plain->getDisplaySize());
  EXPECT_EQ(2, plain->getPrecision());
  EXPECT_EQ(IVemField::TypeDouble, plain->getType());
  EXPECT_EQ(nullptr, featureClass->getField(2));
  EXPECT_EQ(nullptr, featureClass->getField(CVemUString("MISSING")));

  VemRef<IVemFieldCollection> fields(featureClass->getFields());
  ASSERT_EQ(2, fields->getCount());
  EXPECT_EQ(0, fields->find(CVemUString("name")));

  CVemUString all("#ALL#");
  EXPECT_EQ(nullptr, featureClass->getRecord(0, all));
  EXPECT_EQ(0, featureClass->getRecCount(nullptr));
  EXPECT_EQ(nullptr, featureClass->getGCIndexService("index", 0));
  EXPECT_EQ(nullptr, featureClass->clone());

  VemRef<IVemEnvelope> extent(featureClass->getExtent());
  EXPECT_EQ(0, extent->getX());
  EXPECT_EQ(30, extent->getWidth());
  EXPECT_EQ(10, extent->getHeight());

  std::vector<long> ids;
  for (long id : {IID_IVemCursor, IID_IVemDataset, IID_IVemFeatureClass, IID_IVemObject, IID_IVemTable,
                  IID_IVemPartitionedFeatureClass, IID_IVemKrvFeatureClass}) {
    if (!featureClass->queryInterface(id)) continue;
    ids.push_back(id);
    featureClass->release();
  }
  EXPECT_EQ((std::vector<long>{4, 9, 24, 42, 51}), ids);
}

TEST(PartitionedEmptyTest, NoPartitionGivesNothing) {
  VemRef<CVemPartitionedFeatureClass> featureClass(
      new CVemPartitionedFeatureClass(CVemUString("empty"), VemFeatureTypeLine));
  EXPECT_EQ(0, featureClass->getFieldCount());
  EXPECT_EQ(nullptr, featureClass->getField(0));
  EXPECT_EQ(nullptr, featureClass->getFields());
  EXPECT_EQ("", utf8(featureClass->getShapeFieldName()));
  EXPECT_EQ(nullptr, featureClass->getCoordSys());
  VemRef<IVemCursor> cursor(featureClass->search(nullptr));
  EXPECT_EQ(0, cursor->hasMore());
  EXPECT_EQ(nullptr, cursor->next());
}

TEST(PartitionedCoordSysTest, TheNewestPartitionsSystemIsKeptUntilOneIsSet) {
  VemRef<CVemCoordSys> mercator(new CVemCoordSys), wgs(new CVemCoordSys);
  ASSERT_EQ(1, mercator->setCartomath_CoordSys(3857));
  ASSERT_EQ(1, wgs->setCartomath_CoordSys(4326));
  VemRef<CVemPartitionedFeatureClass> featureClass(
      new CVemPartitionedFeatureClass(CVemUString("p"), VemFeatureTypePoint));
  VemRef<TestFeatureClass> a(new TestFeatureClass("A", 1, wgs.get())), c(new TestFeatureClass("C", 1, mercator.get()));
  VemRef<CVemEnvelopeImpl> envelope = envelopeOf(0, 0, 1, 1);
  featureClass->addPartition(*a, *envelope);
  featureClass->addPartition(*c, *envelope);
  VemRef<IVemCoordSys> first(featureClass->getCoordSys());
  EXPECT_EQ(static_cast<IVemCoordSys*>(mercator.get()), first.get());
  featureClass->setCoordSys(nullptr);
  featureClass->setCoordSys(wgs.get());
  VemRef<IVemCoordSys> set(featureClass->getCoordSys());
  EXPECT_EQ(static_cast<IVemCoordSys*>(wgs.get()), set.get());
}

// Partitions in web Mercator searched with a filter in degrees: the filter's envelope is
// carried into the partitions' system before the partitions are chosen.
TEST_F(PartitionedTest, FilterInAnotherSystemIsProjectedFirst) {
  VemRef<CVemCoordSys> mercator(new CVemCoordSys), wgs(new CVemCoordSys);
  ASSERT_EQ(1, mercator->setCartomath_CoordSys(3857));
  ASSERT_EQ(1, wgs->setCartomath_CoordSys(4326));
  featureClass =
      VemRef<CVemPartitionedFeatureClass>(new CVemPartitionedFeatureClass(CVemUString("parcels"), VemFeatureTypePoint));
  // Partitions 1113194.9 m (10 degrees of longitude) wide from the prime meridian eastwards.
  build(mercator.get(), 1113194.9079);
  struct Case {
    const char* name;
    double x0, x1;
    std::vector<std::string> records;
  } cases[] = {
      {"degrees inside B", 12, 18, {"B-0", "B-1"}},
      {"degrees inside C", 22, 28, {"C-0", "C-1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemSpatialQueryImpl> query = spatialQueryOver(c.x0, 1, c.x1, 5, wgs.get());
    VemRef<IVemCursor> cursor(featureClass->search(query.get()));
    EXPECT_EQ(c.records, walk(*cursor));
  }
}

TEST(PartitionedLayerTest, LayersGiveEveryFeatureClassAndOtherDatasetsAreSkipped) {
  VemRef<CVemPartitionedFeatureClass> featureClass(
      new CVemPartitionedFeatureClass(CVemUString("p"), VemFeatureTypePoint));
  VemRef<TestFeatureClass> a(new TestFeatureClass("A", 1)), b(new TestFeatureClass("B", 2)),
      empty(new TestFeatureClass("E", 0));
  VemRef<TestKrvLayer> layer(new TestKrvLayer({a.get(), nullptr, empty.get(), b.get()}));
  VemRef<TestDataset> other(new TestDataset("plain"));
  VemRef<TestFeatureClass> last(new TestFeatureClass("Z", 1));
  VemRef<CVemEnvelopeImpl> envelope = envelopeOf(0, 0, 1, 1);
  featureClass->addPartition(*last, *envelope);
  featureClass->addPartition(*other, *envelope);
  featureClass->addPartition(*layer, *envelope);
  VemRef<IVemCursor> cursor(featureClass->search(nullptr));
  EXPECT_EQ((std::vector<std::string>{"A-0", "B-0", "B-1", "Z-0"}), walk(*cursor));
  // The first table of a layer is its first feature class of the type.
  EXPECT_EQ("SHAPE_A", utf8(featureClass->getShapeFieldName()));
}
