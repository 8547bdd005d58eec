// The request commands GET_FEATURES, GET_GEOCODE, GET_EXTRACT and GET_PROJECT and the
// FEATURESIZE element: required parts and their codes, the environment's separators,
// the children kept, and every command written back and parsed again.
#include "RequestTestSupport.h"
#include "requestparser/CKxlFeatureRequests.h"
#include "requestparser/CKxlGeometryElement.h"
#include "requestparser/KxlResultCodes.h"

namespace {

class FeatureRequestTest : public RequestTest {};

const char* const kLayer = "<LAYER id='0' type='featureclass'><DATASET name='roads' workspace='w'/></LAYER>";

TEST_F(FeatureRequestTest, RequiredPartsGiveTheirCodes) {
  struct Case {
    const char* name;
    std::string command;
    int result;
  };
  const Case cases[] = {
      {"GET_FEATURES without LAYER", "<GET_FEATURES><QUERY where='a=1'/></GET_FEATURES>",
       KXL_GETFEATURES_LAYERNOTFOUND},
      {"GET_FEATURES with a bad query", "<GET_FEATURES><SPATIALQUERY><SPATIALFILTER/></SPATIALQUERY></GET_FEATURES>",
       KXL_SPATIALFILTER_RELATIONNOTFOUND},
      {"GET_FEATURES with a bad feature size", "<GET_FEATURES><FEATURESIZE width='1'/></GET_FEATURES>",
       KXL_FEATURESIZE_HEIGHTNOTFOUND},
      {"GET_FEATURES with an unnamed workspace",
       "<GET_FEATURES><WORKSPACES><SHAPEWORKSPACE/></WORKSPACES></GET_FEATURES>", KXL_WORKSPACE_NAMENOTFOUND},
      {"GET_GEOCODE without LAYER", "<GET_GEOCODE><ADDRESS><GCTAG id='a' value='b'/></ADDRESS></GET_GEOCODE>",
       KXL_GETGEOCODE_LAYERNOTFOUND},
      {"GET_GEOCODE with an empty address", "<GET_GEOCODE><ADDRESS/></GET_GEOCODE>", KXL_ADDRESS_GCTAGNOTFOUND},
      {"GET_PROJECT without geometry", "<GET_PROJECT><FROMCOORDSYS id='4326'/><TOCOORDSYS id='3857'/></GET_PROJECT>",
       KXL_GETPROJECT_GEOMETRYNOTFOUND},
      {"GET_PROJECT with a polygon without rings", "<GET_PROJECT><POLYGON/></GET_PROJECT>", KXL_POLYGON_INCORRECT},
      {"GET_PROJECT with a bad envelope", "<GET_PROJECT><ENVELOPE minx='0'/></GET_PROJECT>", KXL_ENVELOPE_MINYNOTFOUND},
      {"GET_PROJECT with a bad source system", "<GET_PROJECT><FROMCOORDSYS/></GET_PROJECT>", KXL_COORDSYS_INCORRECT},
      {"GET_EXTRACT needs nothing", "<GET_EXTRACT/>", KXL_SUCCESS},
      {"GET_EXTRACT with bad properties", "<GET_EXTRACT><PROPERTIES><FEATURECOORDSYS/></PROPERTIES></GET_EXTRACT>",
       KXL_COORDSYS_INCORRECT},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse(c.command), c.result);
  }
}

// With the layer read, the query (GET_FEATURES) and the address (GET_GEOCODE) are required.
TEST_F(FeatureRequestTest, WithALayerTheQueryAndAddressAreRequired) {
  struct Case {
    const char* name;
    std::string command;
    int result;
  };
  const Case cases[] = {
      {"GET_FEATURES without QUERY", std::string("<GET_FEATURES>") + kLayer + "</GET_FEATURES>",
       KXL_GETFEATURES_QUERYNOTFOUND},
      {"GET_GEOCODE without ADDRESS", std::string("<GET_GEOCODE>") + kLayer + "</GET_GEOCODE>",
       KXL_GETGEOCODE_ADDRESSNOTFOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse(c.command), c.result);
  }
}

TEST_F(FeatureRequestTest, FeatureSizeNeedsHeightThenWidth) {
  struct Case {
    const char* name;
    const char* xml;
    int result;
  };
  const Case cases[] = {
      {"no height", "<FEATURESIZE width='2'/>", KXL_FEATURESIZE_HEIGHTNOTFOUND},
      {"empty height", "<FEATURESIZE height='' width='2'/>", KXL_FEATURESIZE_HEIGHTNOTFOUND},
      {"neither: height first", "<FEATURESIZE/>", KXL_FEATURESIZE_HEIGHTNOTFOUND},
      {"no width", "<FEATURESIZE height='1'/>", KXL_FEATURESIZE_WIDTHNOTFOUND},
      {"both", "<FEATURESIZE height='1' width='2'/>", KXL_SUCCESS},
  };
  WithRecordingSink sink{icu::Locale::getDefault()};
  VemRef<CFormatter> english = formatterFor("en", "US");
  CKxlParseContext context(english.get());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CKxlFeatureSizeElement> element;
    EXPECT_EQ(readElement(c.xml, &context, element), c.result);
  }
  VemRef<CKxlFeatureSizeElement> element;
  ASSERT_EQ(readElement("<FEATURESIZE height='100' width='200'/>", &context, element), 1);
  EXPECT_EQ(writtenKxl(element.get()), "<FEATURESIZE width=\"200\" height=\"100\" />\r\n");
}

TEST_F(FeatureRequestTest, ProjectionGeometriesFollowTheEnvironmentsSeparators) {
  ASSERT_EQ(parse("<GET_PROJECT><ENVIRONMENT><SEPARATORS cs='|' ts='#'/></ENVIRONMENT>"
                  "<ENVELOPE minx='0' miny='0' maxx='1' maxy='1'/><MULTIPOINT><COORDS>1|2#3|4</COORDS></MULTIPOINT>"
                  "<TOCOORDSYS id='3857'/></GET_PROJECT>"),
            1);
  auto project = command<IKxlGetProject>(IID_IKxlGetProject);
  ASSERT_TRUE(project);
  VemRef<CVemObjectList> geometries(project->getGeometries());
  ASSERT_EQ(geometries->getCount(), 2);
  const long ids[] = {IID_IKxlEnvelope, IID_IKxlMultiPoint};
  for (int i = 0; i < 2; ++i) {
    VemRef<IVemObject> item(geometries->getAt(i));
    EXPECT_TRUE(VemRef<IKxlObject>::query(static_cast<IKxlObject*>(item.get()), ids[i])) << i;
  }
  VemRef<IVemObject> second(geometries->getAt(1));
  auto multiPoint = VemRef<IKxlGeometryElement>::query(static_cast<IKxlObject*>(second.get()), IID_IKxlGeometryElement);
  VemRef<IVemGeometry> geometry(multiPoint->getGeometry());
  auto points = VemRef<IVemMultiPoint>::query(geometry.get(), IID_IVemMultiPoint);
  ASSERT_TRUE(points);
  VemRef<IVemPointCollection> collection(points->getPoints());
  ASSERT_EQ(collection->getCount(), 2);
  double x = 0, y = 0;
  collection->getXY(1, x, y);
  EXPECT_EQ(x, 3.0);
  EXPECT_EQ(y, 4.0);
  EXPECT_FALSE(VemRef<IKxlCoordSys>(project->getFromCoordSys()));
}

TEST_F(FeatureRequestTest, FeatureRequestsKeepTheFirstOfEachChild) {
  // Without a LAYER the read ends in 10, yet the query read before stays in the command.
  ASSERT_EQ(parse("<GET_FEATURES featurelimit='many'><SPATIALQUERY where='a=1'/><QUERY where='b=2'/>"
                  "<FEATURESIZE height='1' width='2'/></GET_FEATURES>"),
            KXL_GETFEATURES_LAYERNOTFOUND);
  auto features = command<IKxlGetFeatures>(IID_IKxlGetFeatures);
  ASSERT_TRUE(features);
  EXPECT_FALSE(features->getFeatureLimit().isValid());
  VemRef<IKxlQuery> query(features->getQuery());
  ASSERT_NE(query.get(), nullptr);
  EXPECT_EQ(query->isSpatial(), 1);
  EXPECT_NE(VemRef<IKxlFeatureSize>(features->getFeatureSize()).get(), nullptr);
}

TEST_F(FeatureRequestTest, CommandsWriteBackToTheSameText) {
  EXPECT_EQ(roundTrip("<GET_EXTRACT/>"), "<GET_EXTRACT>\r\n</GET_EXTRACT>\r\n");
  EXPECT_EQ(roundTrip("<GET_EXTRACT clip='true'><WORKSPACES><SHAPEWORKSPACE name='a' directory='/a'/></WORKSPACES>"
                      "</GET_EXTRACT>"),
            "<GET_EXTRACT clip=\"true\">\r\n<WORKSPACES>\r\n <SHAPEWORKSPACE directory=\"/a\" name=\"a\"/>\r\n"
            "</WORKSPACES>\r\n</GET_EXTRACT>\r\n");
  EXPECT_EQ(roundTrip("<GET_PROJECT accuracy='0.001' densifytolerance='5' compact='true' envelope='false'>"
                      "<TOCOORDSYS id='3857'/><FROMCOORDSYS id='4326'/>"
                      "<POLYLINE><PATH><COORDS>1 2;3 4</COORDS></PATH></POLYLINE>"
                      "<ENVELOPE minx='0' miny='0' maxx='1' maxy='1'/></GET_PROJECT>"),
            "<GET_PROJECT accuracy=\"0.001\" densifytolerance=\"5\" compact=\"true\" envelope=\"false\">\r\n"
            "<FROMCOORDSYS id=\"4326\" />\r\n<TOCOORDSYS id=\"3857\" />\r\n"
            "<POLYLINE>\r\n<PATH>\r\n<POINT x=\"1\" y=\"2\" />\r\n<POINT x=\"3\" y=\"4\" />\r\n</PATH>\r\n"
            "</POLYLINE>\r\n<ENVELOPE minx=\"0\" miny=\"0\" maxx=\"1\" maxy=\"1\" />\r\n</GET_PROJECT>\r\n");
}

}  // namespace
