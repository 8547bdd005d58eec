// Layers: the layer type, visibility and unique id, layers that take their data from another
// layer, the LAYER and LAYERINFO texts, and what a spatial-database workspace changes.
#include <cstdio>

#include "RequestObjectsTestSupport.h"
#include "coordsys/CVemCoordSys.h"
#include "requestobjects/CKxlSpatialQuery.h"
#include "requestparser/CKxlRendererElements.h"

namespace {

std::string layerXml(const std::string& attributes, const std::string& inside = "") {
  return "<LAYER type='featureclass' " + attributes + "><DATASET name='countries' type='polygon' workspace='world'/>" +
         inside + "</LAYER>";
}

class LayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VemRef<CVemEnvelopeImpl> extent(new CVemEnvelopeImpl);
    extent->set(1, 2, 4, 6);
    VemRef<CVemCoordSys> wgs84(new CVemCoordSys());
    wgs84->setCartomath_CoordSys(4326);
    countries =
        VemRef<TestFeatureClass>(new TestFeatureClass("countries", VemFeatureTypePolygon, extent.get(), wgs84.get()));
    world->addDataset(countries.get());
    controller->serve(world.get());
  }
  WithArgumentSink messages;
  VemRef<TestController> controller{new TestController};
  VemRef<TestWorkspace> world{new TestWorkspace("world")};
  VemRef<TestFeatureClass> countries;
};

TEST_F(LayerTest, AnImageLayerIsRefused) {
  ParsedConfig config(configText("", kWorldWorkspace,
                                 "<LAYER type='image' name='photo'><DATASET name='countries' workspace='world'/>"
                                 "</LAYER>"),
                      controller.get());
  ASSERT_EQ(config.layers.size(), 1u) << config.parseResult;
  EXPECT_FALSE(config.layerRead[0]);
  EXPECT_EQ(config.layers[0]->getErrorCode(), CKxlLayer::kBadType);
  EXPECT_TRUE(messages.sink->has(1, "requestobjects:msgBADFCLASS")) << messages.sink->all();
  EXPECT_TRUE(controller->calls.empty()) << "the dataset of a refused layer is not opened";
  CVemUString info;
  EXPECT_FALSE(config.layers[0]->getLayerInfo(info, nullptr, 96, true, true, true, true, false, false));
  EXPECT_EQ(info.length(), 0);
}

TEST_F(LayerTest, VisibilityAndUniqueId) {
  struct Case {
    const char* name;
    const char* attributes;
    bool visible;
    const char* visibleText;
    const char* uniqueId;
  };
  const Case cases[] = {
      {"without visible", "name='a'", true, "true", "a"},
      {"visible false", "name='a' visible='false'", false, "false", "a"},
      {"visible true", "id='7' visible='true'", true, "true", "7"},
      {"id before name", "name='a' id='7'", true, "true", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParsedConfig config(configText("", kWorldWorkspace, layerXml(c.attributes)), controller.get());
    ASSERT_EQ(config.layers.size(), 1u) << config.parseResult;
    ASSERT_TRUE(config.layerRead[0]) << messages.sink->all();
    CKxlLayer& layer = *config.layers[0];
    EXPECT_EQ(layer.getVisibility(), c.visible);
    EXPECT_EQ(utf8(layer.getUniqueID()), c.uniqueId);
    EXPECT_NE(kxlText(&layer).find(std::string("visible=\"") + c.visibleText + "\""), std::string::npos)
        << kxlText(&layer);
    EXPECT_TRUE(messages.sink->has(64, std::string("requestobjects:msgENDCREATINGLAYER(") + c.uniqueId + ")"));
  }
}

TEST_F(LayerTest, FromLayerTakesTheSourcesQueryAndScales) {
  struct Case {
    const char* name;
    const char* sourceAttributes;
    const char* ownAttributes;
    const char* minScale;
    const char* maxScale;
    bool ignoresScale;
  };
  const Case cases[] = {
      {"source scales replace its own", "minscale='1:1000' maxscale='1:50000'", "minscale='1:200'", "1:1000", "1:50000",
       false},
      {"an empty source scale keeps its own", "maxscale='1:50000'", "minscale='1:200'", "1:200", "1:50000", false},
      {"a source that ignores scale for queries", "minscale='1:1000' ignore_scale_for_query='true'", "minscale='1:200'",
       "1:200", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string source = layerXml(std::string("name='src' id='src' ") + c.sourceAttributes,
                                        "<QUERY where='POP &gt; 10' subfields='NAME POP'/>");
    const std::string derived = std::string("<LAYER type='featureclass' name='dst' id='dst' ") + c.ownAttributes +
                                "><DATASET fromlayer='src'/><QUERY where='NAME = &apos;x&apos;'/></LAYER>";
    ParsedConfig config(configText("", kWorldWorkspace, source + derived), controller.get());
    ASSERT_EQ(config.layers.size(), 2u) << config.parseResult;
    ASSERT_TRUE(config.layerRead[1]) << messages.sink->all();
    CKxlLayer& layer = *config.layers[1];
    VemRef<CKxlDataset> dataset(layer.getDataset());
    EXPECT_EQ(dataset->isFromLayer(), 1);
    EXPECT_EQ(utf8(dataset->getName()), "countries");
    EXPECT_EQ(VemRef<CKxlLayer>(dataset->getFromLayerLayer()).get(), config.layers[0].get());
    VemRef<CKxlQuery> query(layer.getQuery());
    ASSERT_TRUE(query);
    EXPECT_EQ(utf8(query->getWhereClause()), "(NAME = 'x') AND (POP > 10)");
    EXPECT_EQ(utf8(query->getSubFields()), "NAME POP");
    EXPECT_EQ(utf8(layer.getMinScale()), c.minScale);
    EXPECT_EQ(utf8(layer.getMaxScale()), c.maxScale);
    EXPECT_EQ(layer.getIgnoreScaleForQuery(), c.ignoresScale);
    EXPECT_EQ(VemRef<IVemFeatureClass>(layer.getVemFeatureClass()).get(), countries.get());
  }
}

TEST_F(LayerTest, FromLayerWithoutAQueryOfItsOwnGetsTheSourcesQuery) {
  const std::string source = layerXml("name='src' id='s1'", "<QUERY where='POP &gt; 10'/>");
  const std::string derived = "<LAYER type='featureclass' name='dst' id='d1'><DATASET fromlayer='S1'/></LAYER>";
  ParsedConfig config(configText("", kWorldWorkspace, source + derived), controller.get());
  ASSERT_TRUE(config.layerRead[1]) << messages.sink->all();
  VemRef<CKxlQuery> query(config.layers[1]->getQuery());
  ASSERT_TRUE(query);
  EXPECT_EQ(utf8(query->getWhereClause()), "POP > 10");
  EXPECT_TRUE(VemRef<CKxlSpatialQuery>(query->castToSpatialQuery()));
}

TEST_F(LayerTest, FromLayerFindsANameWithMarkupCharacters) {
  const std::string source = layerXml("name='A&amp;B'");
  const std::string derived = "<LAYER type='featureclass' id='d1'><DATASET fromlayer='a&amp;b'/></LAYER>";
  ParsedConfig config(configText("", kWorldWorkspace, source + derived), controller.get());
  ASSERT_EQ(config.layers.size(), 2u) << config.parseResult;
  EXPECT_TRUE(config.layerRead[1]) << messages.sink->all();
}

TEST_F(LayerTest, FromLayerOfALayerWithoutDatasetFails) {
  const std::string source =
      "<LAYER type='featureclass' name='src' id='s1'><DATASET name='lakes' type='polygon' workspace='world'/></LAYER>";
  const std::string derived = "<LAYER type='featureclass' name='dst' id='d1'><DATASET fromlayer='s1'/></LAYER>";
  ParsedConfig config(configText("", kWorldWorkspace, source + derived), controller.get());
  ASSERT_EQ(config.layers.size(), 2u) << config.parseResult;
  EXPECT_FALSE(config.layerRead[0]);
  EXPECT_FALSE(config.layerRead[1]);
  EXPECT_EQ(config.layers[1]->getErrorCode(), CKxlDataset::kNoFromLayer);
  EXPECT_TRUE(messages.sink->has(1, "requestobjects:msgNOFRMLYER(s1)")) << messages.sink->all();
}

TEST_F(LayerTest, NamesAndWhereClausesWithMarkupCharactersGiveWellFormedTexts) {
  ParsedConfig config(configText("", kWorldWorkspace,
                                 layerXml("name='A&amp;B' id='x&lt;y' minscale='1:1000'",
                                          "<QUERY where='POP &lt; 5 AND NAME &lt;&gt; &apos;A&amp;B&apos;' "
                                          "subfields='NAME POP' jointables='t&amp;1'/>")),
                      controller.get());
  ASSERT_TRUE(config.layerRead[0]) << messages.sink->all();
  CKxlLayer& layer = *config.layers[0];
  VemRef<CKxlQuery> query(layer.getQuery());
  ASSERT_TRUE(query);
  EXPECT_EQ(utf8(query->getWhereClause()), "POP < 5 AND NAME <> 'A&B'");

  const std::string layerText = kxlText(&layer);
  EXPECT_TRUE(xmllintAccepts(layerText)) << layerText;
  EXPECT_NE(layerText.find("name=\"A&amp;B\""), std::string::npos) << layerText;

  VemRef<CKxlQuery> plain(new CKxlQuery(1));
  plain->setWhereClause(query->getWhereClause());
  plain->setJoinTables(CVemUString("t&1"));
  for (CKxlQuery* q : {query.get(), plain.get()}) {
    const std::string queryText = kxlText(q);
    EXPECT_TRUE(xmllintAccepts(queryText)) << queryText;
    CVemUString info;
    EXPECT_TRUE(q->getFSInfo(info));
    EXPECT_TRUE(xmllintAccepts(utf8(info))) << utf8(info);
  }

  CVemUString info;
  ASSERT_TRUE(layer.getLayerInfo(info, nullptr, 96, true, true, true, true, false, true));
  EXPECT_TRUE(xmllintAccepts(utf8(info))) << utf8(info);
}

TEST_F(LayerTest, LayerInfoWritesTheExtentWith25DecimalsWithoutANumberFormat) {
  ParsedConfig config(configText("", kWorldWorkspace, layerXml("name='Countries'")), controller.get());
  ASSERT_TRUE(config.layerRead[0]) << messages.sink->all();
  CVemUString info;
  ASSERT_TRUE(config.layers[0]->getLayerInfo(info, nullptr, 96, false, false, true, false, false, false));
  const std::string written = utf8(info);
  const std::string zeros(25, '0');
  EXPECT_NE(written.find("<ENVELOPE minx=\"1." + zeros + "\" miny=\"2." + zeros + "\" maxx=\"4." + zeros +
                         "\" maxy=\"6." + zeros + "\" />"),
            std::string::npos)
      << written;
  EXPECT_EQ(written.rfind("<LAYERINFO type=\"featureclass\" visible=\"true\" name=\"Countries\">\r\n<FCLASS "
                          "type=\"polygon\">\r\n",
                          0),
            0u)
      << written;
  EXPECT_EQ(written.find(" id=\""), std::string::npos) << "a layer without id writes no id";
}

TEST_F(LayerTest, LayerInfoScalesAndTheExtentInTheServicesSystem) {
  ParsedConfig config(configText("<FEATURECOORDSYS id='3857'/>", kWorldWorkspace,
                                 layerXml("name='c' minscale='1:1000' maxscale='1:5000'",
                                          "<SIMPLERENDERER><SIMPLEPOLYGONSYMBOL/></SIMPLERENDERER>")),
                      controller.get());
  ASSERT_TRUE(config.layerRead[0]) << messages.sink->all();
  VemRef<ScaleHandler> scales(config.layers[0]->getScaleHandler());
  struct Case {
    const char* name;
    bool relative;
  };
  for (const Case& c : {Case{"relative scales", true}, Case{"units per pixel", false}}) {
    SCOPED_TRACE(c.name);
    double minimum = 0, maximum = 0;
    if (c.relative) {
      scales->getAsRelative(minimum, maximum, 96.0);
    } else {
      scales->getAsEPP(minimum, maximum, 96.0);
    }
    char expected[128];
    std::snprintf(expected, sizeof expected, " minscale=\"%s%.17g\" maxscale=\"%s%.17g\">", c.relative ? "1:" : "",
                  minimum, c.relative ? "1:" : "", maximum);
    CVemUString info;
    ASSERT_TRUE(config.layers[0]->getLayerInfo(info, nullptr, 96, true, true, true, false, false, c.relative));
    const std::string written = utf8(info);
    EXPECT_NE(written.find(expected), std::string::npos) << expected << "\n" << written;
    EXPECT_NE(written.find("SIMPLERENDERER"), std::string::npos) << written;
    EXPECT_TRUE(xmllintAccepts(written)) << written;
    // The class's extent, (1 2, 4 6) in degrees, in web mercator: 1 degree east is 111319.49 m.
    const size_t at = written.find("<ENVELOPE minx=\"");
    ASSERT_NE(at, std::string::npos) << written;
    EXPECT_NEAR(std::stod(written.substr(at + 16)), 111319.49, 1) << written;
  }
}

TEST_F(LayerTest, LayerInfoListsTheFieldsTheQueryNames) {
  VemRef<CVemFieldImpl> joined(new CVemFieldImpl(CVemUString("POP"), 8L, static_cast<short>(0), IVemField::TypeDouble));
  IVemObject* joinedFields[1] = {joined.get()};
  VemRef<CVemFieldCollectionImpl> table(new CVemFieldCollectionImpl(joinedFields, 1));
  world->addTable("census", table.get());
  ParsedConfig config(
      configText("", kWorldWorkspace, layerXml("name='c'", "<QUERY subfields='POP' jointables='census'/>")),
      controller.get());
  ASSERT_TRUE(config.layerRead[0]) << messages.sink->all();
  CVemUString info;
  ASSERT_TRUE(config.layers[0]->getLayerInfo(info, nullptr, 96, false, false, false, true, false, false));
  const std::string written = utf8(info);
  for (const char* field :
       {"<FIELD name=\"#ID#\" type=\"-99\" size=\"10\" precision=\"0\" />", "<FIELD name=\"#SHAPE#\" type=\"-98\"",
        "<FIELD name=\"POP\" type=\"8\" size=\"10\"", "<FIELD name=\"POP\" type=\"8\" size=\"8\""}) {
    SCOPED_TRACE(field);
    EXPECT_NE(written.find(field), std::string::npos) << written;
  }
  EXPECT_EQ(written.find("name=\"NAME\""), std::string::npos) << written;
}

TEST_F(LayerTest, ASpatialDatabaseWorkspaceStripsRendererPrefixesAndMarksTheShapeField) {
  struct Case {
    const char* name;
    bool spatialDatabase;
    bool coverage;
    const char* field;
    const char* storedQueryField;
  };
  const Case cases[] = {
      {"a plain workspace", false, false, "field=\"OWNER.T.NAME\"", "subfields=\"SHAPE NAME\""},
      {"a spatial database", true, false, "field=\"OWNER.T.NAME\"", "subfields=\"#SHAPE# NAME\""},
      {"a spatial database serving coverage data", true, true, "field=\"NAME\"", "subfields=\"#SHAPE# NAME\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<TestWorkspace> database(new TestWorkspace("db", c.spatialDatabase, c.coverage));
    database->addDataset(countries.get());
    VemRef<TestController> dbController(new TestController);
    dbController->serve(database.get());
    ParsedConfig config(
        configText("", "<SHAPEWORKSPACE name='db' directory='/db'/>",
                   "<LAYER type='featureclass' name='c'><DATASET name='countries' type='polygon' workspace='db'/>"
                   "<SIMPLELABELRENDERER field='OWNER.T.NAME'><TEXTSYMBOL/></SIMPLELABELRENDERER>"
                   "<EXTENSION type='StoredQuery'><STOREDQUERIES><STOREDQUERY name='q'><QUERY subfields='SHAPE NAME'/>"
                   "</STOREDQUERY></STOREDQUERIES></EXTENSION></LAYER>"),
        dbController.get());
    ASSERT_EQ(config.layers.size(), 1u) << config.parseResult;
    ASSERT_TRUE(config.layerRead[0]) << messages.sink->all();
    CKxlLayer& layer = *config.layers[0];
    const std::string written = kxlText(&layer);
    EXPECT_NE(written.find(c.field), std::string::npos) << written;
    EXPECT_NE(written.find(c.storedQueryField), std::string::npos) << written;
    ASSERT_EQ(layer.getExtensionCount(), 1);
    EXPECT_EQ(utf8(VemRef<CKxlLayerExtension>(layer.getExtension(0))->getType()), "StoredQuery");
  }
}

}  // namespace
