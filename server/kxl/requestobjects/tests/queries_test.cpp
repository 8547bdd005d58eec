// Queries, spatial queries, spatial filters and buffers: reading, the data queries they make,
// the merge of a layer's standing query into a request's query, and filter projection.
#include "RequestObjectsTestSupport.h"
#include "coordsys/CVemCoordSys.h"
#include "corekit/VemUnits.h"
#include "requestobjects/CKxlSpatialQuery.h"

namespace {

class QueryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VemRef<CVemCoordSys> mercator(new CVemCoordSys());
    mercator->setCartomath_CoordSys(3857);
    countries =
        VemRef<TestFeatureClass>(new TestFeatureClass("countries", VemFeatureTypePolygon, nullptr, mercator.get()));
    world->addDataset(countries.get());
    controller->serve(world.get());
  }
  // The configuration's one layer with `inside` after its dataset.
  std::unique_ptr<ParsedConfig> layerWith(const std::string& inside) {
    return countriesLayerConfig(controller.get(), *messages.sink, inside);
  }
  // Searches `layer`'s feature class with the data query of the layer's query; then the envelope of
  // the first filter geometry of the query the feature class was searched with (none where a step
  // gives nothing).
  VemRef<IVemEnvelope> searchedFilterEnvelope(CKxlLayer* layer) {
    VemRef<CKxlQuery> query(layer->getQuery());
    VemRef<IVemFeatureClass> featureClass(layer->getVemFeatureClass());
    EXPECT_TRUE(query);
    EXPECT_TRUE(featureClass);
    if (!query || !featureClass) return VemRef<IVemEnvelope>();
    VemRef<IVemQuery> data(query->getVemQuery());
    VemRef<IVemCursor> cursor(featureClass->search(data.get()));
    VemRef<IVemSpatialQuery> searched =
        VemRef<IVemSpatialQuery>::query(countries->lastQuery.get(), IID_IVemSpatialQuery);
    if (!searched) return VemRef<IVemEnvelope>();
    VemRef<IVemSpatialFilterEnum> filters(searched->getSpatialFilters());
    VemRef<IVemSpatialFilter> filter(filters ? filters->next() : nullptr);
    VemRef<IVemGeometry> geometry(filter ? filter->getGeometry() : nullptr);
    return VemRef<IVemEnvelope>(geometry ? geometry->getEnvelope() : nullptr);
  }
  WithArgumentSink messages;
  VemRef<TestController> controller{new TestController};
  VemRef<TestWorkspace> world{new TestWorkspace("world")};
  VemRef<TestFeatureClass> countries;
};

TEST_F(QueryTest, MergeJoinsWhereClausesFieldsAndJoins) {
  struct Case {
    const char* name;
    const char* ownWhere;
    const char* otherWhere;
    const char* merged;
  };
  const Case cases[] = {
      {"both", "a = 1", "b = 2", "(a = 1) AND (b = 2)"},
      {"into an empty where", "", "b = 2", "b = 2"},
      {"an empty other", "a = 1", "", "a = 1"},
      {"the request's text as the grammar writes it", "a=1 and b!=2", "c = 3", "(a = 1 AND b <> 2) AND (c = 3)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CKxlQuery> own(new CKxlQuery(0));
    VemRef<CKxlQuery> other(new CKxlQuery(0));
    own->setWhereClause(CVemUString(c.ownWhere));
    other->setWhereClause(CVemUString(c.otherWhere));
    own->merge(other.get());
    EXPECT_EQ(utf8(own->getWhereClause()), c.merged);
    VemRef<IVemQuery> data(own->getVemQuery());
    ASSERT_TRUE(data);
    EXPECT_EQ(utf8(data->getWhereClause()), c.merged);
  }

  VemRef<CKxlQuery> own(new CKxlQuery(0));
  VemRef<CKxlQuery> other(new CKxlQuery(0));
  own->setJoinTables(CVemUString("t1"));
  own->setJoinExpression(CVemUString("x"));
  own->setSubFields(CVemUString("A B"));
  other->setJoinTables(CVemUString("t2"));
  other->setJoinExpression(CVemUString("y"));
  other->setSubFields(CVemUString("B C"));
  other->setOrderBy(CVemUString("B"));
  own->merge(other.get());
  EXPECT_EQ(utf8(own->getJoinTables()), "t1 t2");
  EXPECT_EQ(utf8(own->getJoinExpression()), "x;y");
  EXPECT_EQ(utf8(own->getSubFields()), "B ");
  EXPECT_EQ(utf8(own->getOrderBy()), "B");
}

TEST_F(QueryTest, ARefusedRequestWhereClauseLeavesNoDataQuery) {
  auto config = layerWith("<QUERY where='REGION = 5'/>");
  VemRef<CKxlQuery> standing(config->layers[0]->getQuery());
  ASSERT_TRUE(standing);
  for (const char* where : {"X=1) OR (1=1", "1=1 --", "a = 1; DROP TABLE t"}) {
    SCOPED_TRACE(where);
    messages.sink->messages.clear();
    VemRef<CKxlSpatialQuery> request(new CKxlSpatialQuery(1));
    request->setWhereClause(CVemUString(where));
    request->merge(standing.get());
    EXPECT_TRUE(request->isRefused());
    EXPECT_EQ(utf8(request->getWhereClause()), where) << "nothing is joined to a refused clause";
    EXPECT_EQ(VemRef<IVemQuery>(request->getVemQuery()).get(), nullptr);
    EXPECT_EQ(VemRef<IVemSpatialQuery>(request->getVemSpatialQuery()).get(), nullptr);
    EXPECT_TRUE(messages.sink->has(1, std::string("requestobjects:msgWHEREREFUSED(") + where)) << messages.sink->all();
    EXPECT_TRUE(messages.sink->has(1, "requestobjects:msgNODATAQUERY")) << messages.sink->all();
  }
}

TEST_F(QueryTest, TheConfigurationsClauseIsJoinedAsWritten) {
  // A clause the grammar cannot read (here with a line comment): it is the administrator's
  // and stays; a line break ends it before the ")", so the comment cannot take in the rest.
  auto config = layerWith("<QUERY where='REGION = 5 -- the north only'/>");
  VemRef<CKxlQuery> standing(config->layers[0]->getQuery());
  VemRef<CKxlQuery> request(new CKxlQuery(1));
  request->setWhereClause(CVemUString("POP > 5"));
  request->merge(standing.get());
  EXPECT_FALSE(request->isRefused()) << messages.sink->all();
  EXPECT_EQ(utf8(request->getWhereClause()), "(POP > 5) AND (REGION = 5 -- the north only\n)");
}

TEST_F(QueryTest, ReadingDefaultsAndTheDataQuery) {
  auto config = layerWith(
      "<QUERY where='POP &amp;lt; 5' searchorder='spatialfirst' featurelimit='0' accuracy='0.5' "
      "jointables='t1 t2' joinexpression='t1.a=t2.b'><FEATURECOORDSYS id='4326'/></QUERY>");
  VemRef<CKxlQuery> query(config->layers[0]->getQuery());
  ASSERT_TRUE(query);
  EXPECT_EQ(utf8(query->getSubFields()), "#ALL#");
  EXPECT_EQ(utf8(query->getWhereAsWritten()), "POP &lt; 5");
  EXPECT_EQ(utf8(query->getWhereClause()), "POP < 5") << "the second level of escapes is undone by the query";
  VemRef<IVemQuery> data(query->getVemQuery());
  ASSERT_TRUE(data);
  EXPECT_EQ(utf8(data->getWhereClause()), "POP < 5");
  EXPECT_EQ(data->getSearchOrder(), VemSearchOrderSpatialFirst);
  EXPECT_EQ(data->getAccuracy(), 0.5);
  EXPECT_EQ(utf8(data->getJoinTables()), "t1 t2");
  VemRef<IVemCoordSys> featureCoordSys(data->getFeatureCoordSys());
  ASSERT_TRUE(featureCoordSys);
  EXPECT_EQ(featureCoordSys->getCartomath_CoordSysID(), 4326);
  const std::string written = kxlText(query.get());
  EXPECT_EQ(written.find("featurelimit"), std::string::npos) << written;
  EXPECT_NE(written.find("accuracy=\"0.5\""), std::string::npos) << written;
  EXPECT_TRUE(xmllintAccepts(written)) << written;

  auto again = layerWith("<QUERY searchorder='Optimize'/>");
  VemRef<CKxlQuery> optimize(again->layers[0]->getQuery());
  VemRef<IVemQuery> optimizeData(optimize->getVemQuery());
  EXPECT_EQ(optimizeData->getSearchOrder(), VemSearchOrderNotSet) << "search orders are exact texts";
}

TEST_F(QueryTest, FilterGeometryIsProjectedOnlyIntoTheQuerysFilterCoordSys) {
  struct Case {
    const char* name;
    const char* queryCoordSys;
    double minX;
  };
  // 10 degrees east is 1113194.9 m east in web mercator.
  const Case cases[] = {
      {"a query with its own filter system", "<FILTERCOORDSYS id='3857'/>", 1113194.9},
      {"a query without one", "", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto config = layerWith(std::string("<SPATIALQUERY>") + c.queryCoordSys +
                            "<SPATIALFILTER relation='area_intersection'><FILTERCOORDSYS id='4326'/>"
                            "<ENVELOPE minx='10' miny='20' maxx='11' maxy='21'/></SPATIALFILTER></SPATIALQUERY>");
    VemRef<CKxlQuery> query(config->layers[0]->getQuery());
    ASSERT_TRUE(query);
    VemRef<CKxlSpatialQuery> spatial(query->castToSpatialQuery());
    ASSERT_TRUE(spatial);
    ASSERT_EQ(spatial->getSpatialFilterCount(), 1);
    VemRef<IVemEnvelope> envelope = searchedFilterEnvelope(config->layers[0].get());
    ASSERT_TRUE(envelope);
    EXPECT_NEAR(envelope->getX(), c.minX, 1);
    const std::string written = kxlText(spatial.get());
    EXPECT_NE(written.find("minx=\"10\""), std::string::npos) << "the element keeps the geometry given: " << written;
    EXPECT_TRUE(xmllintAccepts(written)) << written;
  }
}

TEST_F(QueryTest, SpatialFilterFailures) {
  struct Case {
    const char* name;
    const char* filter;
    const char* report;
  };
  const Case cases[] = {
      {"an unknown relation",
       "<SPATIALFILTER relation='touches'><ENVELOPE minx='0' miny='0' maxx='1' maxy='1'/></SPATIALFILTER>",
       "requestobjects:msgBADSPREL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    messages.sink->messages.clear();
    auto config = layerWith(std::string("<SPATIALQUERY>") + c.filter + "</SPATIALQUERY>");
    VemRef<CKxlQuery> query(config->layers[0]->getQuery());
    ASSERT_TRUE(query) << "a failing query does not fail the layer";
    EXPECT_TRUE(messages.sink->has(1, c.report)) << messages.sink->all();
  }
}

TEST_F(QueryTest, BufferedFilterAndBufferQuery) {
  auto config = layerWith(
      "<SPATIALQUERY><SPATIALFILTER relation='envelope_intersection'>"
      "<MULTIPOINT><POINT x='0' y='0'/></MULTIPOINT><BUFFER distance='2'/></SPATIALFILTER></SPATIALQUERY>");
  VemRef<IVemEnvelope> envelope = searchedFilterEnvelope(config->layers[0].get());
  ASSERT_TRUE(envelope) << messages.sink->all();
  EXPECT_NEAR(envelope->getX(), -2, 0.01);
  EXPECT_NEAR(envelope->getWidth(), 4, 0.01);

  struct Case {
    const char* name;
    const char* buffer;
    double distance;
    const char* uniqueId;
  };
  const Case cases[] = {
      {"no units", "<BUFFER distance='3'><TARGETLAYER name='t' id='7'/></BUFFER>", 3, "7"},
      {"kilometres into metres", "<BUFFER distance='3' bufferunits='kilometers'><TARGETLAYER name='t'/></BUFFER>", 3000,
       "t"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto withBuffer = layerWith(std::string("<QUERY>") + c.buffer + "</QUERY>");
    VemRef<CKxlQuery> bufferQuery(withBuffer->layers[0]->getQuery());
    ASSERT_TRUE(bufferQuery);
    VemRef<CKxlBuffer> buffer(bufferQuery->getBuffer());
    ASSERT_TRUE(buffer) << messages.sink->all();
    buffer->setMapUnits(vemora_getUnitFromName(CVemUString("meters")));
    EXPECT_DOUBLE_EQ(buffer->getDistance(), c.distance);
    EXPECT_EQ(utf8(buffer->getTargetLayerUniqueID()), c.uniqueId);
    EXPECT_EQ(VemRef<IVemSpatialQuery>(buffer->getVemSpatialQuery(nullptr)).get(), nullptr);
    VemRef<IVemPolygon> polygon(VemRef<CVemEnvelopeImpl>(new CVemEnvelopeImpl)->toPolygon());
    VemRef<IVemSpatialQuery> selection(buffer->getVemSpatialQuery(polygon.get()));
    ASSERT_TRUE(selection);
    EXPECT_EQ(utf8(selection->getSubFields()), "#ALL#");
  }
}

TEST_F(QueryTest, FilterBuffersUseTheFilterCoordSysUnitsElseTheMapUnits) {
  struct Case {
    const char* name;
    const char* mapUnits;
    const char* queryCoordSys;
    double width;
  };
  // A buffer of 1 km around one point, in metres of web mercator or in the map's feet.
  const Case cases[] = {
      {"a projected filter system", "decimal_degrees", "<FILTERCOORDSYS id='3857'/>", 2000},
      {"the map units without one", "feet", "", 2000 / 0.3048},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto config = countriesLayerConfig(
        controller.get(), *messages.sink,
        std::string("<SPATIALQUERY>") + c.queryCoordSys +
            "<SPATIALFILTER relation='area_intersection'><MULTIPOINT><POINT x='0' y='0'/></MULTIPOINT>"
            "<BUFFER distance='1' bufferunits='kilometers'/></SPATIALFILTER></SPATIALQUERY>",
        std::string("<MAPUNITS units='") + c.mapUnits + "'/>");
    ASSERT_EQ(config->layers.size(), 1u) << config->parseResult;
    VemRef<IVemEnvelope> envelope = searchedFilterEnvelope(config->layers[0].get());
    ASSERT_TRUE(envelope) << messages.sink->all();
    EXPECT_NEAR(envelope->getWidth(), c.width, c.width * 0.01);
  }
}

}  // namespace
