// The map-configuration elements: required attributes and their codes, the choices
// PROPERTIES makes among its children, OUTPUT's attribute pairs, ENVIRONMENT, and
// every element written back and read again to the same text.
#include <string>

#include "ElementRoundTrip.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlDraw.h"
#include "requestparser/CKxlEnvelopeElement.h"
#include "requestparser/CKxlEnvironment.h"
#include "requestparser/CKxlLayerList.h"
#include "requestparser/CKxlLegend.h"
#include "requestparser/CKxlMapSettings.h"
#include "requestparser/CKxlOutput.h"
#include "requestparser/CKxlPropertiesElement.h"
#include "requestparser/KxlResultCodes.h"

namespace {

class MapElementTest : public ElementRoundTripTest {};

// A legend keeps a copy of its element; content nested deeper than recursion could
// follow is copied whole.
TEST_F(MapElementTest, DeeplyNestedLegendContentIsCopied) {
  const int depth = 300000;
  std::string xml = "<LEGEND title='t'>";
  for (int i = 0; i < depth; ++i) xml += "<E>";
  for (int i = 0; i < depth; ++i) xml += "</E>";
  xml += "</LEGEND>";
  VemRef<CKxlLegend> legend;
  ASSERT_EQ(readElement(xml, &context, legend), 1);
  const xercesc::DOMNode* node = legend->getElement();
  ASSERT_NE(node, nullptr);
  int levels = 0;
  while ((node = node->getFirstChild()) != nullptr) ++levels;
  EXPECT_EQ(levels, depth);
}

TEST_F(MapElementTest, RequiredAttributesGiveTheirCodes) {
  struct Case {
    const char* name;
    const char* xml;
    int (*read)(const std::string&, const CKxlParseContext*);
    int result;
  };
  auto envelope = [](const std::string& xml, const CKxlParseContext* c) {
    VemRef<CKxlEnvelopeElement> e;
    return readElement(xml, c, e);
  };
  auto scale = [](const std::string& xml, const CKxlParseContext* c) {
    VemRef<CKxlScale> e;
    return readElement(xml, c, e);
  };
  auto background = [](const std::string& xml, const CKxlParseContext* c) {
    VemRef<CKxlBackground> e;
    return readElement(xml, c, e);
  };
  auto units = [](const std::string& xml, const CKxlParseContext* c) {
    VemRef<CKxlMapUnits> e;
    return readElement(xml, c, e);
  };
  auto densify = [](const std::string& xml, const CKxlParseContext* c) {
    VemRef<CKxlDensify> e;
    return readElement(xml, c, e);
  };
  auto draw = [](const std::string& xml, const CKxlParseContext* c) {
    VemRef<CKxlDraw> e;
    return readElement(xml, c, e);
  };
  auto layerList = [](const std::string& xml, const CKxlParseContext* c) {
    VemRef<CKxlLayerList> e;
    return readElement(xml, c, e);
  };
  auto legend = [](const std::string& xml, const CKxlParseContext* c) {
    VemRef<CKxlLegend> e;
    return readElement(xml, c, e);
  };
  auto environment = [](const std::string& xml, const CKxlParseContext* c) {
    VemRef<CKxlEnvironment> e;
    return readElement(xml, c, e);
  };
  const Case cases[] = {
      {"envelope without minx", "<ENVELOPE miny=\"1\" maxx=\"2\" maxy=\"3\"/>", envelope, KXL_ENVELOPE_MINXNOTFOUND},
      {"envelope without maxy", "<ENVELOPE minx=\"0\" miny=\"1\" maxx=\"2\"/>", envelope, KXL_ENVELOPE_MAXYNOTFOUND},
      {"envelope with letters", "<ENVELOPE minx=\"0\" miny=\"a\" maxx=\"2\" maxy=\"3\"/>", envelope,
       KXL_ENVELOPE_MINYNOTFOUND},
      {"envelope reversed is accepted", "<ENVELOPE minx=\"5\" miny=\"1\" maxx=\"2\" maxy=\"3\"/>", envelope,
       KXL_SUCCESS},
      {"scale without y", "<SCALE rf=\"1000\" x=\"1\"/>", scale, KXL_SCALE_YNOTFOUND},
      {"scale without rf", "<SCALE x=\"1\" y=\"2\"/>", scale, KXL_SCALE_RFNOTFOUND},
      {"background with transcolor only", "<BACKGROUND transcolor=\"1,2,3\"/>", background,
       KXL_BACKGROUND_COLORNOTFOUND},
      {"background with two numbers", "<BACKGROUND color=\"1,2\"/>", background, KXL_BACKGROUND_COLORNOTFOUND},
      {"map units without units", "<MAPUNITS/>", units, KXL_MAPUNITS_UNITSNOTFOUND},
      {"densify with letters", "<DENSIFY tolerance=\"abc\"/>", densify, KXL_DENSIFY_TOLERANCENOTFOUND},
      {"draw with map yes", "<DRAW map=\"yes\"/>", draw, KXL_DRAW_MAPNOTFOUND},
      {"separate layer without height", "<DRAW map=\"true\"><SEPARATELAYER id=\"1\" width=\"10\"/></DRAW>", draw,
       KXL_SEPARATELAYER_HEIGHTNOTFOUND},
      {"layer def without name or id", "<LAYERLIST><LAYERDEF id=\"1\"/><LAYERDEF type=\"x\"/></LAYERLIST>", layerList,
       KXL_LAYERDEF_NAMEIDNOTFOUND},
      {"legend layer without id", "<LEGEND><LAYERS><LAYER id=\"1\"/><LAYER/></LAYERS></LEGEND>", legend,
       KXL_LEGENDLAYER_IDNOTFOUND},
      {"screen without dpi", "<ENVIRONMENT><SCREEN/></ENVIRONMENT>", environment, KXL_SCREEN_DPINOTFOUND},
      {"screen with letters", "<ENVIRONMENT><SCREEN dpi=\"high\"/></ENVIRONMENT>", environment, KXL_SCREEN_DPINOTFOUND},
      {"locale without language", "<ENVIRONMENT><LOCALE country=\"US\"/></ENVIRONMENT>", environment,
       KXL_LOCALE_LANGUAGENOTFOUND},
      {"uifont without name", "<ENVIRONMENT><UIFONT size=\"9\"/></ENVIRONMENT>", environment, KXL_UIFONT_NAMENOTFOUND},
      {"second locale is skipped", "<ENVIRONMENT><LOCALE language=\"en\"/><LOCALE/></ENVIRONMENT>", environment,
       KXL_SUCCESS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.read(c.xml, &context), c.result);
  }
}

TEST_F(MapElementTest, OutputPairsGivenHalfFailWhenRequestOutputIsAllowed) {
  struct Case {
    const char* attributes;
    int result;
    const char* missing;
  };
  const Case cases[] = {
      {"name=\"m.png\"", 137, "url"},
      {"url=\"http://h/m.png\"", 138, "name"},
      {"path=\"/out\"", 139, "baseurl"},
      {"baseurl=\"http://h/\"", 140, "path"},
      {"legendname=\"l.png\"", 141, "legendurl"},
      {"legendurl=\"http://h/l.png\"", 142, "legendname"},
      {"legendpath=\"/out\"", 143, "legendbaseurl"},
      {"legendbaseurl=\"http://h/\"", 144, "legendpath"},
      {"name=\"m.png\" url=\"u\" path=\"/out\"", 139, "baseurl"},
      {"name=\"m.png\" url=\"u\" legendpath=\"/p\" legendbaseurl=\"b\"", 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attributes);
    const std::string xml = std::string("<OUTPUT type=\"png\" ") + c.attributes + "/>";
    VemRef<CKxlOutput> allowed;
    EXPECT_EQ(readElement(xml, &context, allowed, 1), c.result);
    if (c.missing) {
      CVemUString text;
      getKXLErrorMsg(static_cast<unsigned>(c.result), text);
      EXPECT_NE(utf8(text).find(std::string(" ") + c.missing), std::string::npos) << utf8(text);
    }
    // Not allowed: the file attributes are never read, so nothing is missing.
    VemRef<CKxlOutput> refused;
    EXPECT_EQ(readElement(xml, &context, refused, 0), KXL_SUCCESS);
    EXPECT_FALSE(refused->getName()->isValid() || refused->getUrl()->isValid() || refused->getPath()->isValid());
    EXPECT_EQ(writtenKxl(refused.get()), "<OUTPUT type=\"png\"/>\r\n");
  }
}

TEST_F(MapElementTest, PropertiesChooseTheMapExtent) {
  const char* const initial = "<ENVELOPE minx=\"0\" miny=\"0\" maxx=\"1\" maxy=\"1\" name=\"initial_extent\"/>";
  const char* const limit = "<ENVELOPE minx=\"0\" miny=\"0\" maxx=\"9\" maxy=\"9\" name=\"Extent_Limit\"/>";
  const char* const unnamed = "<ENVELOPE minx=\"0\" miny=\"0\" maxx=\"5\" maxy=\"5\"/>";
  struct Case {
    const char* name;
    std::string children;
    int forRequest;
    int result;
    const char* initialMaxX;  // null: none held
    const char* limitMaxX;
  };
  const Case cases[] = {
      {"configuration without envelope", "<BACKGROUND color=\"1,2,3\"/>", 0, 25, nullptr, nullptr},
      {"request without envelope", "", 1, 1, nullptr, nullptr},
      {"only the limit", limit, 0, 1, "9", nullptr},
      {"unnamed and limit", std::string(unnamed) + limit, 0, 1, "9", nullptr},
      {"unnamed after initial is skipped", std::string(initial) + unnamed + limit, 0, 1, "1", "9"},
      {"unnamed before initial is replaced", std::string(unnamed) + initial, 0, 1, "1", nullptr},
      {"request keeps unnamed and limit apart", std::string(unnamed) + limit, 1, 1, "5", "9"},
      {"failing child ends the read", std::string(initial) + "<BACKGROUND/>", 0, 26, "1", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CKxlPropertiesElement> properties;
    EXPECT_EQ(readElement("<PROPERTIES>" + c.children + "</PROPERTIES>", &context, properties, c.forRequest, 0),
              c.result);
    VemRef<IKxlEnvelope> initialExtent(properties->getInitialExtent());
    VemRef<IKxlEnvelope> extentLimit(properties->getExtentLimit());
    EXPECT_EQ(initialExtent ? utf8(initialExtent->getMaxX()->getString()) : "none",
              c.initialMaxX ? c.initialMaxX : "none");
    EXPECT_EQ(extentLimit ? utf8(extentLimit->getMaxX()->getString()) : "none", c.limitMaxX ? c.limitMaxX : "none");
  }
  CVemUString text;
  getKXLErrorMsg(KXL_PROPERITES_ENVELOPENOTFOUND, text);
  EXPECT_EQ(utf8(text), "PROPERTIES requires the map ENVELOPE.");
}

TEST_F(MapElementTest, MapUnitsOnlyInAConfigurationAndSharedWithTheRequest) {
  const std::string xml =
      "<PROPERTIES><ENVELOPE minx=\"0\" miny=\"0\" maxx=\"1\" maxy=\"1\"/>"
      "<MAPUNITS units=\"meters\"/></PROPERTIES>";
  VemRef<CKxlPropertiesElement> request;
  ASSERT_EQ(readElement(xml, &context, request, 1, 0), 1);
  EXPECT_EQ(VemRef<IKxlMapUnits>(request->getMapUnits()).get(), nullptr);
  EXPECT_EQ(context.getMapUnits()->getMapUnits(), 0);
  VemRef<CKxlPropertiesElement> configuration;
  ASSERT_EQ(readElement(xml, &context, configuration, 0, 0), 1);
  EXPECT_NE(VemRef<IKxlMapUnits>(configuration->getMapUnits()).get(), nullptr);
  EXPECT_NE(context.getMapUnits()->getMapUnits(), 0);
}

TEST_F(MapElementTest, PropertiesAndLayerDefsKeepTheirCoordinateSystemsAndQueries) {
  VemRef<CKxlPropertiesElement> properties;
  ASSERT_EQ(readElement("<PROPERTIES><FEATURECOORDSYS id=\"4326\"/><FILTERCOORDSYS/></PROPERTIES>", &context,
                        properties, 1, 0),
            KXL_COORDSYS_INCORRECT);
  EXPECT_NE(VemRef<IKxlObject>(properties->getFeatureCoordSys()).get(), nullptr);
  VemRef<CKxlLayerList> layers;
  ASSERT_EQ(
      readElement("<LAYERLIST><LAYERDEF id=\"1\"><QUERY where=\"a=1\"/></LAYERDEF></LAYERLIST>", &context, layers), 1);
  EXPECT_EQ(writtenKxl(layers.get()),
            "<LAYERLIST>\r\n<LAYERDEF id=\"1\">\r\n<QUERY subfields=\"\" where=\"a=1\" >\r\n</QUERY>\r\n"
            "</LAYERDEF>\r\n</LAYERLIST>\r\n");
}

TEST_F(MapElementTest, ElementsAreWrittenAsTheyWereRead) {
  struct Case {
    const char* name;
    std::string (*trip)(MapElementTest*, const std::string&);
    const char* xml;
    const char* written;  // null: only the round trip is checked
  };
  const Case cases[] = {
      {"envelope", [](MapElementTest* t, const std::string& x) { return t->roundTrip<CKxlEnvelopeElement>(x); },
       "<ENVELOPE minx=\"-180\" miny=\"-90.5\" maxx=\"180\" maxy=\"90\" name=\"Initial_Extent\" reaspect=\"TRUE\"/>",
       "<ENVELOPE minx=\"-180\" miny=\"-90.5\" maxx=\"180\" maxy=\"90\" name=\"Initial_Extent\" reaspect=\"TRUE\" "
       "/>\r\n"},
      {"image size writes width first",
       [](MapElementTest* t, const std::string& x) { return t->roundTrip<CKxlImageSize>(x); },
       "<IMAGESIZE height=\"300\" width=\"400\" dpi=\"96\"/>",
       "<IMAGESIZE width=\"400\" height=\"300\" dpi=\"96\"/>\r\n"},
      {"background", [](MapElementTest* t, const std::string& x) { return t->roundTrip<CKxlBackground>(x); },
       "<BACKGROUND color=\"255,0,128\" transcolor=\"1,2,3\"/>",
       "<BACKGROUND color=\"255,0,128\" transcolor=\"1,2,3\" />\r\n"},
      {"map units", [](MapElementTest* t, const std::string& x) { return t->roundTrip<CKxlMapUnits>(x); },
       "<MAPUNITS units=\"feet\"/>", "<MAPUNITS units=\"feet\" />\r\n"},
      {"scale as read", [](MapElementTest* t, const std::string& x) { return t->roundTrip<CKxlScale>(x); },
       "<SCALE rf=\" 1000.50\" x=\"1\" y=\"2\"/>", "<SCALE rf=\"1000.50\" x=\"1\" y=\"2\" />\r\n"},
      {"densify keeps its tag", [](MapElementTest* t, const std::string& x) { return t->roundTrip<CKxlDensify>(x); },
       "<densify tolerance=\"0.5\"/>", "<densify tolerance=\"0.5\" />\r\n"},
      {"generalization without mode",
       [](MapElementTest* t, const std::string& x) { return t->roundTrip<CKxlImageGeneralization>(x); },
       "<imagegeneralization/>", "<imagegeneralization mode=\"true\" />\r\n"},
      {"layer list", [](MapElementTest* t, const std::string& x) { return t->roundTrip<CKxlLayerList>(x); },
       "<LAYERLIST order=\"true\" nodefault=\"false\"><LAYERDEF id=\"1\" visible=\"true\" type=\"acetate\" "
       "name=\"A&amp;B\"/></LAYERLIST>",
       "<LAYERLIST order=\"true\"  nodefault=\"false\" >\r\n<LAYERDEF name=\"A&amp;B\" type=\"acetate\" id=\"1\" "
       "visible=\"true\"/>\r\n</LAYERLIST>\r\n"},
      {"empty layer list", [](MapElementTest* t, const std::string& x) { return t->roundTrip<CKxlLayerList>(x); },
       "<LAYERLIST/>", "<LAYERLIST>\r\n</LAYERLIST>\r\n"},
      {"draw", [](MapElementTest* t, const std::string& x) { return t->roundTrip<CKxlDraw>(x); },
       "<DRAW map=\"false\"><SEPARATELAYER id=\"3\" width=\"10\" height=\"20\"/></DRAW>",
       "<DRAW map=\"false\" >\r\n<SEPARATELAYER id=\"3\" width=\"10\" height=\"20\" />\r\n</DRAW>\r\n"},
      {"draw without layers", [](MapElementTest* t, const std::string& x) { return t->roundTrip<CKxlDraw>(x); },
       "<DRAW map=\"true\"/>", "<DRAW map=\"true\" />\r\n"},
      {"legend as read", [](MapElementTest* t, const std::string& x) { return t->roundTrip<CKxlLegend>(x); },
       "<LEGEND title=\"T &amp; U\"><LAYERS><LAYER id=\"1\"/></LAYERS></LEGEND>",
       " <LEGEND title=\"T &amp; U\"><LAYERS><LAYER id=\"1\"/></LAYERS></LEGEND>\r\n"},
      {"environment", [](MapElementTest* t, const std::string& x) { return t->roundTrip<CKxlEnvironment>(x); },
       "<ENVIRONMENT><LOCALE language=\"de\" country=\"CH\"/><UIFONT name=\"A&amp;B\" size=\"9\"/>"
       "<CAPABILITIES forbidden=\"x\"/><SCREEN dpi=\"96.5\"/></ENVIRONMENT>",
       "<ENVIRONMENT>\r\n<LOCALE language=\"de\" country=\"CH\" />\r\n<UIFONT name=\"A&amp;B\" size=\"9\" />\r\n"
       "<SEPARATORS cs=\",\" ts=\",\"/>\r\n<CAPABILITIES forbidden=\"x\"/>\r\n<SCREEN dpi=\"96.5\"/>\r\n"
       "</ENVIRONMENT>\r\n"},
      {"properties", [](MapElementTest* t, const std::string& x) { return t->roundTrip<CKxlPropertiesElement>(x); },
       "<PROPERTIES><IMAGEGENERALIZATION mode=\"false\"/><DRAW map=\"true\"/><LAYERLIST/><OUTPUT type=\"png\"/>"
       "<LEGEND/><MAPUNITS units=\"meters\"/><IMAGESIZE width=\"1\" height=\"2\"/><BACKGROUND color=\"1,1,1\"/>"
       "<ENVELOPE minx=\"0\" miny=\"0\" maxx=\"1\" maxy=\"1\" name=\"Extent_Limit\"/>"
       "<ENVELOPE minx=\"0\" miny=\"0\" maxx=\"2\" maxy=\"2\" name=\"Initial_Extent\"/></PROPERTIES>",
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string written = c.trip(this, c.xml);
    if (c.written) {
      EXPECT_EQ(written, c.written);
    }
  }
}

TEST_F(MapElementTest, EnvironmentSeparatorsAndSetters) {
  context.setVersion(u"1.1", -1);
  VemRef<CKxlEnvironment> environment;
  ASSERT_EQ(readElement("<ENVIRONMENT/>", &context, environment), 1);
  EXPECT_EQ(writtenKxl(environment.get()), "<ENVIRONMENT>\r\n<SEPARATORS cs=\" \" ts=\";\"/>\r\n</ENVIRONMENT>\r\n");
  environment->setCapabilities(CVemUString(), CVemUString());
  environment->setImageLimit(1000);
  environment->setImageLimit(1000000);
  environment->setScreen(96);
  EXPECT_EQ(writtenKxl(environment.get()),
            "<ENVIRONMENT>\r\n<SEPARATORS cs=\" \" ts=\";\"/>\r\n<CAPABILITIES forbidden=\"\" disabledtypes=\"\"/>\r\n"
            "<SCREEN dpi=\"96\"/>\r\n<IMAGELIMIT pixelcount=\"1000000\" />\r\n</ENVIRONMENT>\r\n");
  VemRef<IKxlUIFont> none(environment->getUIFont());
  EXPECT_FALSE(none);
}

TEST_F(MapElementTest, EnvelopeGivesItsRectangleAsEnvelopeAndPolygon) {
  VemRef<CKxlEnvelopeElement> envelope;
  ASSERT_EQ(readElement("<ENVELOPE minx=\"10\" miny=\"-5\" maxx=\"2\" maxy=\"7.5\"/>", &context, envelope), 1);
  VemRef<IVemEnvelope> box(envelope->getEnvelope());
  EXPECT_EQ(box->getX(), 10.0);  // a minimum above its maximum is taken as it comes
  EXPECT_EQ(box->getY(), -5.0);
  EXPECT_EQ(box->getWidth(), -8.0);
  EXPECT_EQ(box->getHeight(), 12.5);

  VemRef<CKxlEnvelopeElement> square;
  ASSERT_EQ(readElement("<ENVELOPE minx=\"0\" miny=\"1\" maxx=\"4\" maxy=\"3\"/>", &context, square), 1);
  auto* geometryElement = static_cast<IKxlGeometryElement*>(square->queryInterface(IID_IKxlGeometryElement));
  ASSERT_NE(geometryElement, nullptr);
  VemRef<IVemGeometry> polygon(geometryElement->getGeometry());
  geometryElement->release();
  ASSERT_TRUE(polygon);
  EXPECT_EQ(polygon->isA(), IVemGeometry::TypePolygon);
  VemRef<IVemEnvelope> bounds(polygon->getEnvelope());
  EXPECT_EQ(bounds->getX(), 0.0);
  EXPECT_EQ(bounds->getY(), 1.0);
  EXPECT_EQ(bounds->getWidth(), 4.0);
  EXPECT_EQ(bounds->getHeight(), 2.0);

  // A failed read leaves the envelope object empty.
  VemRef<CKxlEnvelopeElement> partial;
  ASSERT_EQ(readElement("<ENVELOPE minx=\"0\" miny=\"1\" maxx=\"4\"/>", &context, partial), 30);
  VemRef<IVemEnvelope> empty(partial->getEnvelope());
  EXPECT_GT(empty->getX(), 1e39);
}

TEST_F(MapElementTest, ElementsAnswerTheirInterfaceIds) {
  VemRef<CKxlEnvelopeElement> envelope(new CKxlEnvelopeElement(&context));
  for (long id : {24L, 9000L, 9071L, 9101L}) {
    void* answer = envelope->queryInterface(id);
    EXPECT_NE(answer, nullptr) << id;
    if (answer) envelope->release();
  }
  EXPECT_EQ(envelope->queryInterface(9077), nullptr);
  EXPECT_EQ(envelope->refCount(), 1);
  VemRef<CKxlPropertiesElement> properties(new CKxlPropertiesElement(&context));
  void* answer = properties->queryInterface(9077);
  ASSERT_NE(answer, nullptr);
  properties->release();
  EXPECT_EQ(properties->getFilterDensify(), nullptr);
}

}  // namespace
