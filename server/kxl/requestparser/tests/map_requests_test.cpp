// The map request commands GET_SERVICE_INFO, GET_IMAGE, GET_LAYOUT and GET_RASTER_INFO
// and the DATAFRAME element: required parts and their codes, what the environment
// changes, the children kept, and every command written back and parsed again.
#include "RequestTestSupport.h"
#include "requestparser/CKxlDataFrameElement.h"
#include "requestparser/CKxlMapRequests.h"
#include "requestparser/KxlResultCodes.h"

namespace {

class MapRequestTest : public RequestTest {};

const char* const kProperties =
    "<PROPERTIES><ENVELOPE minx='0' miny='0' maxx='10' maxy='10'/><IMAGESIZE width='400' height='300'/>"
    "<FEATURECOORDSYS id='4326'/></PROPERTIES>";

TEST_F(MapRequestTest, RequiredPartsGiveTheirCodes) {
  struct Case {
    const char* name;
    std::string command;
    int result;
  };
  const Case cases[] = {
      {"GET_IMAGE without PROPERTIES", "<GET_IMAGE><WORKSPACES/></GET_IMAGE>", KXL_GETIMAGE_PROPERTIESNOTFOUND},
      {"GET_IMAGE with an unnamed workspace",
       std::string("<GET_IMAGE>") + kProperties +
           "<WORKSPACES><SHAPEWORKSPACE directory='/d'/></WORKSPACES></GET_IMAGE>",
       KXL_WORKSPACE_NAMENOTFOUND},
      {"GET_IMAGE with a bad coordinate system", "<GET_IMAGE><PROPERTIES><FILTERCOORDSYS/></PROPERTIES></GET_IMAGE>",
       KXL_COORDSYS_INCORRECT},
      {"GET_IMAGE whose environment fails",
       std::string("<GET_IMAGE><ENVIRONMENT><SCREEN dpi='x'/></ENVIRONMENT>") + kProperties + "</GET_IMAGE>",
       KXL_SCREEN_DPINOTFOUND},
      {"GET_RASTER_INFO with x no number", "<GET_RASTER_INFO x='abc' y='1' layerid='0'/>", KXL_GETRASTERINFO_XNOTFOUND},
      {"GET_RASTER_INFO without y", "<GET_RASTER_INFO x='1' layerid='0'/>", KXL_GETRASTERINFO_YNOTFOUND},
      {"GET_RASTER_INFO without layer id", "<GET_RASTER_INFO x='1' y='2'/>", KXL_GETRASTERINFO_LAYERIDNOTFOUND},
      {"GET_RASTER_INFO with a bad COORDSYS", "<GET_RASTER_INFO x='1' y='2' layerid='0'><COORDSYS/></GET_RASTER_INFO>",
       KXL_COORDSYS_INCORRECT},
      {"GET_RASTER_INFO", "<GET_RASTER_INFO x='1' y='2' layerid='0'/>", KXL_SUCCESS},
      {"GET_LAYOUT needs nothing", "<GET_LAYOUT/>", KXL_SUCCESS},
      {"GET_LAYOUT with a bad data frame",
       "<GET_LAYOUT><DATAFRAME id='a'><ENVELOPE minx='0' miny='0' maxx='1'/></DATAFRAME></GET_LAYOUT>",
       KXL_ENVELOPE_MAXYNOTFOUND},
      {"GET_LAYOUT with a bad scale", "<GET_LAYOUT><DATAFRAME><SCALE x='1' y='2'/></DATAFRAME></GET_LAYOUT>",
       KXL_SCALE_RFNOTFOUND},
      {"GET_SERVICE_INFO needs nothing", "<GET_SERVICE_INFO/>", KXL_SUCCESS},
      {"GET_SERVICE_INFO whose screen fails",
       "<GET_SERVICE_INFO><ENVIRONMENT><SCREEN/></ENVIRONMENT></GET_SERVICE_INFO>", KXL_SCREEN_DPINOTFOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse(c.command), c.result);
  }
}

TEST_F(MapRequestTest, ServiceInfoTakesTheScreenResolution) {
  ASSERT_EQ(parse("<GET_SERVICE_INFO><ENVIRONMENT><SCREEN dpi='120'/></ENVIRONMENT></GET_SERVICE_INFO>"), 1);
  VemRef<IKxlObject> held(parser->getCommand());
  auto* info = static_cast<CKxlGetServiceInfoElement*>(
      static_cast<IKxlGetServiceInfo*>(VemRef<IKxlGetServiceInfo>::query(held.get(), IID_IKxlGetServiceInfo).get()));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->getContextDpi(), 120.0);
  EXPECT_FALSE(info->getRenderer().isValid());
  EXPECT_FALSE(info->getDpi().isValid());
  EXPECT_EQ(written(), "<GET_SERVICE_INFO />\r\n");
}

TEST_F(MapRequestTest, AnImageRequestKeepsItsChildren) {
  ASSERT_EQ(parse(std::string("<GET_IMAGE show='layers' autoresize='TRUE'>") + kProperties +
                  "<WORKSPACES><SHAPEWORKSPACE name='a' directory='/a'/><MARDONWORKSPACE server='s'/></WORKSPACES>"
                  "</GET_IMAGE>"),
            1);
  auto image = command<IKxlGetImage>(IID_IKxlGetImage);
  ASSERT_TRUE(image);
  EXPECT_EQ(VemRef<CVemObjectList>(image->getWorkspaces())->getCount(), 2);
  EXPECT_EQ(VemRef<CVemObjectList>(image->getLayers())->getCount(), 0);
  VemRef<IKxlProperties> properties(image->getProperties());
  ASSERT_NE(properties.get(), nullptr);
  EXPECT_NE(VemRef<IKxlObject>(properties->getFeatureCoordSys()).get(), nullptr);
  EXPECT_EQ(image->getAutoResize().getBool(), 1);
}

TEST_F(MapRequestTest, AnEmptyWorkspacesElementIsNotWritten) {
  const std::string text = roundTrip(std::string("<GET_IMAGE>") + kProperties + "<WORKSPACES/></GET_IMAGE>");
  EXPECT_EQ(text.find("WORKSPACES"), std::string::npos) << text;
}

TEST_F(MapRequestTest, ADataFrameSkipsOtherChildrenAndKeepsTheLastOfAKind) {
  ASSERT_EQ(parse("<GET_LAYOUT><DATAFRAME id='main'><ENVELOPE minx='0' miny='0' maxx='1' maxy='1'/><NOTE/>"
                  "<SCALE rf='1000' x='5' y='6'/><ENVELOPE minx='2' miny='2' maxx='3' maxy='3'/></DATAFRAME>"
                  "</GET_LAYOUT>"),
            1);
  auto layout = command<IKxlGetLayout>(IID_IKxlGetLayout);
  ASSERT_TRUE(layout);
  VemRef<CVemObjectList> frames(layout->getDataFrames());
  ASSERT_EQ(frames->getCount(), 1);
  VemRef<IVemObject> first(frames->getAt(0));
  auto frame = VemRef<IKxlDataFrame>::query(static_cast<IKxlObject*>(first.get()), IID_IKxlDataFrame);
  ASSERT_TRUE(frame);
  EXPECT_NE(VemRef<IKxlScale>(frame->getScale()).get(), nullptr);
  VemRef<IKxlEnvelope> envelope(frame->getEnvelope());
  ASSERT_NE(envelope.get(), nullptr);
  EXPECT_EQ(envelope->getMinX()->getDouble(), 2.0);
}

TEST_F(MapRequestTest, CommandsWriteBackToTheSameText) {
  EXPECT_EQ(roundTrip("<GET_SERVICE_INFO renderer='true' extensions='false' fields='true' acetateinfo='true' "
                      "envelope='true' dpi='96' toc='true' toctype='png' dataframe='d' relativescale='false'/>"),
            "<GET_SERVICE_INFO renderer=\"true\" extensions=\"false\" fields=\"true\" envelope=\"true\" "
            "acetateinfo=\"true\" dpi=\"96\" toc=\"true\" toctype=\"png\" dataframe=\"d\" "
            "relativescale=\"false\" />\r\n");
  EXPECT_EQ(roundTrip("<GET_RASTER_INFO x='1.50' y='-2' layerid='r&amp;1' dataframe='d'>"
                      "<COORDSYS id='4326'/><COORDSYS id='1'/></GET_RASTER_INFO>"),
            "<GET_RASTER_INFO x=\"1.5\" y=\"-2\" layerid=\"r&amp;1\" dataframe=\"d\">\r\n<COORDSYS id=\"4326\" />\r\n"
            "</GET_RASTER_INFO>\r\n");
  EXPECT_EQ(roundTrip("<GET_LAYOUT autoresize='false'><DATAFRAME id='a'><LAYERLIST><LAYERDEF id='1'/></LAYERLIST>"
                      "<SCALE rf='1000' x='5' y='6'/><FILTERCOORDSYS id='2'/><FEATURECOORDSYS id='1'/>"
                      "<ENVELOPE minx='0' miny='0' maxx='1' maxy='1'/></DATAFRAME><DATAFRAME id='b'/></GET_LAYOUT>"),
            "<GET_LAYOUT autoresize=\"false\">\r\n<DATAFRAME id=\"a\">\r\n"
            "<ENVELOPE minx=\"0\" miny=\"0\" maxx=\"1\" maxy=\"1\" />\r\n<FEATURECOORDSYS id=\"1\" />\r\n"
            "<FILTERCOORDSYS id=\"2\" />\r\n<SCALE rf=\"1000\" x=\"5\" y=\"6\" />\r\n"
            "<LAYERLIST>\r\n<LAYERDEF id=\"1\"/>\r\n</LAYERLIST>\r\n</DATAFRAME>\r\n"
            "<DATAFRAME id=\"b\">\r\n</DATAFRAME>\r\n</GET_LAYOUT>\r\n");
  const std::string image =
      roundTrip(std::string("<GET_IMAGE show='strict' dataframe='d' useservicedatum='true' returnscale='true'>") +
                kProperties + "<WORKSPACES><SHAPEWORKSPACE name='a' directory='/a'/></WORKSPACES></GET_IMAGE>");
  EXPECT_EQ(image.rfind("<GET_IMAGE show=\"strict\" dataframe=\"d\" useservicedatum=\"true\" returnscale=\"true\">\r\n"
                        "<PROPERTIES",
                        0),
            0u)
      << image;
  EXPECT_NE(image.find("<WORKSPACES>\r\n <SHAPEWORKSPACE directory=\"/a\" name=\"a\"/>\r\n</WORKSPACES>\r\n"
                       "</GET_IMAGE>\r\n"),
            std::string::npos)
      << image;
}

}  // namespace
