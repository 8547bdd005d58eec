// Map properties, coordinate systems and envelopes; renderer scale ranges; layer extensions and
// the geocoding style; and the counting every request object shares.
#include <unicode/numfmt.h>

#include "RequestObjectsTestSupport.h"
#include "corekit/ScaleHandler.h"
#include "corekit/VemUnits.h"
#include "requestobjects/CKxlRenderer.h"
#include "requestparser/CKxlRendererElements.h"

namespace {

class PropertiesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    VemRef<TestFeatureClass> countries(new TestFeatureClass("countries", VemFeatureTypePolygon));
    world->addDataset(countries.get());
    controller->serve(world.get());
  }
  std::unique_ptr<ParsedConfig> layerWith(const std::string& inside, const std::string& properties = "") {
    return countriesLayerConfig(controller.get(), *messages.sink, inside, properties);
  }
  WithArgumentSink messages;
  VemRef<TestController> controller{new TestController};
  VemRef<TestWorkspace> world{new TestWorkspace("world")};
};

TEST_F(PropertiesTest, FeatureCoordSysSetsTheMapUnitsOverMapUnits) {
  struct Case {
    const char* name;
    const char* properties;
    const char* units;
  };
  const Case cases[] = {
      {"MAPUNITS alone", "<MAPUNITS units='meters'/>", "meters"},
      {"FEATURECOORDSYS over MAPUNITS", "<MAPUNITS units='meters'/><FEATURECOORDSYS id='4326'/>", "decimal_degrees"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto config = layerWith("", c.properties);
    EXPECT_EQ(config->properties->getMapUnits(), vemora_getUnitFromName(CVemUString(c.units)));
    EXPECT_EQ(config->layers[0]->getMapUnits(), config->properties->getMapUnits());
  }
}

TEST_F(PropertiesTest, PropertiesInfoWithANumberFormat) {
  auto config = layerWith("", "<FEATURECOORDSYS id='4326'/><BACKGROUND color='1,2,3'/>");
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createInstance(icu::Locale::getUS(), status));
  ASSERT_TRUE(U_SUCCESS(status));
  CVemUString info;
  config->properties->getInfo(info, format.get());
  const std::string written = utf8(info);
  EXPECT_NE(written.find("<ENVELOPE minx=\"0\" miny=\"0\" maxx=\"10\" maxy=\"10\" name=\"Initial_Extent\" />"),
            std::string::npos)
      << written;
  EXPECT_NE(written.find("<MAPUNITS units=\"decimal_degrees\" />"), std::string::npos) << written;
  EXPECT_NE(written.find(" id=\"4326\""), std::string::npos) << written;
  EXPECT_NE(written.find("<BACKGROUND"), std::string::npos) << written;
  EXPECT_TRUE(xmllintAccepts(written)) << written;
  CVemUString plain;
  config->properties->getInfo(plain, nullptr);
  EXPECT_EQ(utf8(plain).rfind("<PROPERTIES", 0), 0u);
}

TEST_F(PropertiesTest, CoordSysIsWrittenFromTheBuiltSystemAndNeedsStringOrId) {
  auto config = layerWith("<COORDSYS id='4326'/><QUERY><FEATURECOORDSYS id='4326' datumtransformid='1188'/></QUERY>");
  VemRef<CKxlQuery> query(config->layers[0]->getQuery());
  VemRef<CKxlCoordSys> coordSys(query->getFeatureCoordSys());
  ASSERT_TRUE(coordSys);
  int id = 0;
  EXPECT_TRUE(coordSys->getPrjID(id));
  EXPECT_EQ(id, 4326);
  CVemUString prj;
  EXPECT_FALSE(coordSys->getPrjString(prj));
  const std::string written = kxlText(coordSys.get());
  EXPECT_EQ(written.rfind("<FEATURECOORDSYS string=\"", 0), 0u) << written;
  EXPECT_NE(written.find(" id=\"4326\""), std::string::npos) << written;
  EXPECT_TRUE(xmllintAccepts(written)) << written;

  auto datumOnly = layerWith("<QUERY><FEATURECOORDSYS datumtransformid='1188'/></QUERY>");
  EXPECT_TRUE(messages.sink->has(1, "requestobjects:msgBADTAGFRMT(FEATURECOORDSYS)")) << messages.sink->all();
  VemRef<CKxlQuery> withoutSystem(datumOnly->layers[0]->getQuery());
  EXPECT_EQ(VemRef<CKxlCoordSys>(withoutSystem->getFeatureCoordSys()).get(), nullptr);
}

TEST_F(PropertiesTest, ScaleDependentRenderersAreConvertedAtEveryDepth) {
  auto config = layerWith(
      "<GROUPRENDERER><SCALEDEPENDENTRENDERER lower='1:1000' upper='1:5000'><SCALEDEPENDENTRENDERER "
      "lower='1:2000' upper='1:3000'><SIMPLERENDERER><SIMPLEPOLYGONSYMBOL/></SIMPLERENDERER>"
      "</SCALEDEPENDENTRENDERER></SCALEDEPENDENTRENDERER><SCALEDEPENDENTRENDERER lower='1:1000'>"
      "<SIMPLERENDERER><SIMPLEPOLYGONSYMBOL/></SIMPLERENDERER></SCALEDEPENDENTRENDERER></GROUPRENDERER>",
      "<MAPUNITS units='meters'/>");
  VemRef<CKxlRenderer> renderer(config->layers[0]->getRenderer());
  ASSERT_TRUE(renderer);
  VemRef<IKxlRenderer> root(renderer->getRendererNode());
  VemRef<IKxlGroupRenderer> group = VemRef<IKxlGroupRenderer>::query(root.get(), IID_IKxlGroupRenderer);
  ASSERT_TRUE(group);
  VemRef<CVemObjectList> children(group->getRenderers());
  ASSERT_EQ(children->getCount(), 2);
  VemRef<IVemObject> firstEntry(children->getAt(0));
  VemRef<IKxlScaleDependentRenderer> outer =
      VemRef<IKxlScaleDependentRenderer>::query(firstEntry.get(), IID_IKxlScaleDependentRenderer);
  VemRef<IKxlScaleDependentRenderer> inner = VemRef<IKxlScaleDependentRenderer>::query(
      VemRef<IKxlRenderer>(outer->getRenderer()).get(), IID_IKxlScaleDependentRenderer);
  VemRef<IVemObject> secondEntry(children->getAt(1));
  VemRef<IKxlScaleDependentRenderer> lowerOnly =
      VemRef<IKxlScaleDependentRenderer>::query(secondEntry.get(), IID_IKxlScaleDependentRenderer);
  ASSERT_TRUE(outer && inner && lowerOnly);

  const int meters = vemora_getUnitFromName(CVemUString("meters"));
  struct Case {
    const char* name;
    IKxlScaleDependentRenderer* node;
    const char* lower;
    const char* upper;
  };
  const Case cases[] = {{"outer", outer.get(), "1:1000", "1:5000"}, {"nested", inner.get(), "1:2000", "1:3000"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<ScaleHandler> expected(new ScaleHandler());
    expected->setScales(CVemUString(c.lower), CVemUString(c.upper), 400, meters, 96);
    double minimum = 0, maximum = 0;
    expected->getAsEPP(minimum, maximum);
    EXPECT_DOUBLE_EQ(c.node->getLower()->getDouble(), minimum);
    EXPECT_DOUBLE_EQ(c.node->getUpper()->getDouble(), maximum);
  }
  EXPECT_EQ(utf8(lowerOnly->getLower()->getText(nullptr)), "1:1000") << "only a full range is converted";

  CVemUString info;
  renderer->toString2(info, 96, false, nullptr);
  EXPECT_TRUE(xmllintAccepts(utf8(info))) << utf8(info);
}

TEST_F(PropertiesTest, GeocodeExtensionAndItsStyle) {
  struct Case {
    const char* name;
    const char* style;
    int spelling;
    const char* written;
  };
  const Case cases[] = {
      {"without spelling sensitivity", "<GCSTYLE name='US&amp;1' sideoffset='0' sideoffsetunits='meters'>", -1,
       "<GCSTYLE name=\"US&amp;1\" />"},
      {"spelling 0 and offsets",
       "<GCSTYLE name='s' spellingsensitivity='0' sideoffset='15' sideoffsetunits='meters' "
       "endoffset='2'>",
       0,
       "<GCSTYLE name=\"s\" spellingsensitivity=\"0\" sideoffset=\"15.000000\" sideoffsetunits=\"meters\" "
       "endoffset=\"2.000000\" />"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto config =
        layerWith(std::string("<EXTENSION type='Geocode'>") + c.style +
                  "<GCFIELD id='ZN' name='ZIP'/><GCFIELD id='ST' name='STREET'/></GCSTYLE></EXTENSION>"
                  "<EXTENSION type='extract'><EXTRACTPARAMS><OUTPUTFILE file='a'><OUTPUTFIELD alias='A' name='a'/>"
                  "</OUTPUTFILE></EXTRACTPARAMS></EXTENSION>");
    ASSERT_EQ(config->layers[0]->getExtensionCount(), 2) << messages.sink->all();
    VemRef<CKxlLayerExtension> extension(config->layers[0]->getExtension(0));
    auto* geocode = dynamic_cast<CKxlLayerExtensionGC*>(extension.get());
    ASSERT_NE(geocode, nullptr);
    VemRef<CKxlGeoStyle> style(geocode->getGeoStyle());
    ASSERT_TRUE(style);
    EXPECT_EQ(style->getSpellingSensitivity(), c.spelling);
    EXPECT_EQ(kxlText(style.get()), c.written);
    EXPECT_EQ(style->getFieldCount(), 2);
    CVemUString id("unchanged"), name("unchanged");
    EXPECT_FALSE(style->getField(id, name, 2));
    EXPECT_EQ(utf8(id), "unchanged");
    EXPECT_TRUE(style->getField(id, name, 1));
    EXPECT_EQ(utf8(id) + "=" + utf8(name), "ST=STREET");
    const std::string layerText = kxlText(config->layers[0].get());
    EXPECT_TRUE(xmllintAccepts(layerText)) << layerText;
    EXPECT_EQ(VemRef<CKxlLayerExtension>(config->layers[0]->getExtension(2)).get(), nullptr);
    VemRef<CKxlLayerExtension> extract(config->layers[0]->getExtension(1));
    EXPECT_EQ(dynamic_cast<CKxlLayerExtensionGC*>(extract.get()), nullptr);
    EXPECT_NE(kxlText(extract.get()).find("OUTPUTFILE"), std::string::npos) << kxlText(extract.get());
  }
}

TEST(RequestObjectTest, CountingMapUnitsAndUnreadTexts) {
  VemRef<CKxlQuery> query(new CKxlQuery(0));
  EXPECT_EQ(query->refCount(), 1);
  EXPECT_EQ(query->getMapUnits(), 1);
  query->addRef();
  EXPECT_EQ(query->refCount(), 2);
  query->release();
  EXPECT_EQ(VemRef<CKxlBuffer>(new CKxlBuffer(0))->getDistance(), 0);
  for (CKxlObject* unread : std::initializer_list<CKxlObject*>{new CKxlEnvelope, new CKxlProperties,
                                                               new CKxlLayerExtension, new CKxlBuffer(3)}) {
    EXPECT_EQ(kxlText(unread), "");
    unread->release();
  }
}

}  // namespace
