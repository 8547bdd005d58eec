// Sizes, resolutions and counts read from a request: negative, zero, NaN, infinite and
// overflowing values are refused by the element that reads them, with its own code, before
// anything is sized by them; image areas are bounded.
#include <functional>
#include <string>
#include <vector>

#include "ElementRoundTrip.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlDraw.h"
#include "requestparser/CKxlEnvironment.h"
#include "requestparser/CKxlFeatureSizeElement.h"
#include "requestparser/CKxlLegend.h"
#include "requestparser/CKxlMapSettings.h"
#include "requestparser/CKxlNorthArrow.h"
#include "requestparser/CKxlQueryElement.h"
#include "requestparser/CKxlScaleBar.h"
#include "requestparser/CKxlStoredQueryExtension.h"
#include "requestparser/IKxlParser.h"
#include "requestparser/IKxlSymbol.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"
#include "requestparser/KxlValueLimits.h"

namespace {

using Read = std::function<int(const std::string&, const CKxlParseContext*)>;

template <class T, class... Args>
Read readAs(Args... args) {
  return [=](const std::string& xml, const CKxlParseContext* context) {
    VemRef<T> element;
    return readElement(xml, context, element, args...);
  };
}

Read readSymbol() {
  return [](const std::string& xml, const CKxlParseContext* context) {
    ParsedXml parsed(xml);
    IKxlSymbol* symbol = nullptr;
    const int result = createSymbolElement(parsed.root(), symbol, CVemUString(""), context);
    VemRef<IKxlSymbol> held(symbol);
    return result;
  };
}

Read readRequest() {
  return [](const std::string& xml, const CKxlParseContext* context) {
    ParsedXml parsed(xml);
    IKxlObject* command = nullptr;
    const int result = createRequestCommand(parsed.root(), context, 1, command);
    VemRef<IKxlObject> held(command);
    return result;
  };
}

// What an attribute holds, and so which values it takes and which it refuses.
enum class Kind {
  kImageSide,   // 1 to kMaxImageSide; text that is no number is refused
  kDpi,         // 1 to kMaxDpi; text that is no number is refused
  kSymbolSize,  // 0 to kMaxImageSide; text that is no number leaves it unset
  kFeatureLimit,
  kRecordCount,  // 0 to kMaxCount
};

struct Value {
  const char* text;
  bool taken;
};

std::vector<Value> valuesOf(Kind kind) {
  switch (kind) {
    case Kind::kImageSide:
      return {{"1", true},    {"65535", true}, {"65536", false}, {"0", false},     {"-1", false},
              {"NaN", false}, {"INF", false},  {"-inf", false},  {"1e300", false}, {"99999999999999999999", false},
              {"ten", false}};
    case Kind::kDpi:
      return {{"1", true},
              {"96", true},
              {"10000", true},
              {"10001", false},
              {"0", false},
              {"0.5", false},
              {"-96", false},
              {"NaN", false},
              {"INF", false},
              {"1e300", false},
              {"99999999999999999999", false}};
    case Kind::kSymbolSize:
      return {{"0", true},   {"12", true},     {"65535", true},   {"65536", false},
              {"-1", false}, {"1e300", false}, {"-1e300", false}, {"99999999999999999999", false},
              {"NaN", true}, {"INF", true},    {"big", true}};
    case Kind::kFeatureLimit:
      return {{"-1", true},          {"0", true},
              {"2147483647", true},  {"-2147483648", true},
              {"2147483648", false}, {"-2147483649", false},
              {"1e300", false},      {"99999999999999999999", false},
              {"NaN", true},         {"many", true}};
    case Kind::kRecordCount:
      return {{"0", true},   {"2147483647", true}, {"2147483648", false},
              {"-1", false}, {"1e300", false},     {"99999999999999999999", false},
              {"NaN", true}, {"all", true}};
  }
  return {};
}

struct Site {
  const char* name;
  std::string before, after;  // the document is before + value + after
  Read read;
  Kind kind;
  int refused;  // the code a refused value gives
};

class HostileValuesTest : public KxlContextTest {};

TEST_F(HostileValuesTest, EachSizeAndCountTakesItsRangeAndRefusesTheRest) {
  const std::string layer = "<LAYER id='0' type='featureclass'><DATASET name='roads' workspace='w'/></LAYER>";
  const std::vector<Site> sites = {
      {"IMAGESIZE width", "<IMAGESIZE height='10' width='", "'/>", readAs<CKxlImageSize>(), Kind::kImageSide,
       KXL_IMAGESIZE_WIDTHNOTFOUND},
      {"IMAGESIZE height", "<IMAGESIZE width='10' height='", "'/>", readAs<CKxlImageSize>(), Kind::kImageSide,
       KXL_IMAGESIZE_HEIGHTNOTFOUND},
      {"IMAGESIZE printwidth", "<IMAGESIZE printwidth='", "'/>", readAs<CKxlImageSize>(), Kind::kImageSide,
       KXL_IMAGESIZE_WIDTHNOTFOUND},
      {"IMAGESIZE printheight", "<IMAGESIZE printheight='", "'/>", readAs<CKxlImageSize>(), Kind::kImageSide,
       KXL_IMAGESIZE_HEIGHTNOTFOUND},
      {"IMAGESIZE dpi", "<IMAGESIZE width='10' height='10' dpi='", "'/>", readAs<CKxlImageSize>(), Kind::kDpi,
       KXL_FAILURE},
      {"FEATURESIZE width", "<FEATURESIZE height='10' width='", "'/>", readAs<CKxlFeatureSizeElement>(),
       Kind::kImageSide, KXL_FEATURESIZE_WIDTHNOTFOUND},
      {"FEATURESIZE height", "<FEATURESIZE width='10' height='", "'/>", readAs<CKxlFeatureSizeElement>(),
       Kind::kImageSide, KXL_FEATURESIZE_HEIGHTNOTFOUND},
      {"FEATURESIZE dpi", "<FEATURESIZE width='10' height='10' dpi='", "'/>", readAs<CKxlFeatureSizeElement>(),
       Kind::kDpi, KXL_FAILURE},
      {"SEPARATELAYER width", "<SEPARATELAYER id='1' height='10' width='", "'/>", readAs<CKxlSeparateLayer>(),
       Kind::kImageSide, KXL_SEPARATELAYER_WIDTHNOTFOUND},
      {"SEPARATELAYER height", "<SEPARATELAYER id='1' width='10' height='", "'/>", readAs<CKxlSeparateLayer>(),
       Kind::kImageSide, KXL_SEPARATELAYER_HEIGHTNOTFOUND},
      {"SCREEN dpi", "<ENVIRONMENT><SCREEN dpi='", "'/></ENVIRONMENT>", readAs<CKxlEnvironment>(), Kind::kDpi,
       KXL_SCREEN_DPINOTFOUND},
      {"UIFONT size", "<ENVIRONMENT><UIFONT name='Arial' size='", "'/></ENVIRONMENT>", readAs<CKxlEnvironment>(),
       Kind::kSymbolSize, KXL_FAILURE},
      {"LEGEND width", "<LEGEND width='", "'/>", readAs<CKxlLegend>(), Kind::kSymbolSize, KXL_FAILURE},
      {"LEGEND swatchheight", "<LEGEND swatchheight='", "'/>", readAs<CKxlLegend>(), Kind::kSymbolSize, KXL_FAILURE},
      {"LEGEND valuefontsize", "<LEGEND valuefontsize='", "'/>", readAs<CKxlLegend>(), Kind::kSymbolSize, KXL_FAILURE},
      {"NORTHARROW size", "<NORTHARROW type='1' coords='1,2' size='", "'/>", readAs<CKxlNorthArrow>(),
       Kind::kSymbolSize, KXL_FAILURE},
      {"SCALEBAR barwidth", "<SCALEBAR coords='1,2' barwidth='", "'/>", readAs<CKxlScaleBar>(), Kind::kSymbolSize,
       KXL_FAILURE},
      {"SCALEBAR precision", "<SCALEBAR coords='1,2' precision='", "'/>", readAs<CKxlScaleBar>(), Kind::kSymbolSize,
       KXL_FAILURE},
      {"SIMPLEMARKERSYMBOL width", "<SIMPLEMARKERSYMBOL width='", "'/>", readSymbol(), Kind::kSymbolSize, KXL_FAILURE},
      {"TRUETYPEMARKERSYMBOL fontsize", "<TRUETYPEMARKERSYMBOL character='65' fontsize='", "'/>", readSymbol(),
       Kind::kSymbolSize, KXL_FAILURE},
      {"RASTERMARKERSYMBOL size", "<RASTERMARKERSYMBOL size='16,", "'/>", readSymbol(), Kind::kSymbolSize, KXL_FAILURE},
      {"SIMPLELINESYMBOL width", "<SIMPLELINESYMBOL width='", "'/>", readSymbol(), Kind::kSymbolSize, KXL_FAILURE},
      {"HASHLINESYMBOL interval", "<HASHLINESYMBOL interval='", "'/>", readSymbol(), Kind::kSymbolSize, KXL_FAILURE},
      {"SIMPLEPOLYGONSYMBOL boundarywidth", "<SIMPLEPOLYGONSYMBOL boundarywidth='", "'/>", readSymbol(),
       Kind::kSymbolSize, KXL_FAILURE},
      {"TEXTSYMBOL fontsize", "<TEXTSYMBOL fontsize='", "'/>", readSymbol(), Kind::kSymbolSize, KXL_FAILURE},
      {"RASTERSHIELDSYMBOL fontsize", "<RASTERSHIELDSYMBOL fontsize='", "'/>", readSymbol(), Kind::kSymbolSize,
       KXL_FAILURE},
      {"CHARTSYMBOL size", "<CHARTSYMBOL size='", "'><CHARTVALUE value='1'/></CHARTSYMBOL>", readSymbol(),
       Kind::kSymbolSize, KXL_FAILURE},
      {"GET_FEATURES featurelimit", "<GET_FEATURES featurelimit='",
       "'>" + layer + "<QUERY where='a=1'/></GET_FEATURES>", readRequest(), Kind::kFeatureLimit, KXL_FAILURE},
      {"GET_FEATURES beginrecord", "<GET_FEATURES beginrecord='", "'>" + layer + "<QUERY where='a=1'/></GET_FEATURES>",
       readRequest(), Kind::kRecordCount, KXL_FAILURE},
      {"GET_GEOCODE maxcandidates", "<GET_GEOCODE maxcandidates='",
       "'>" + layer + "<ADDRESS><GCTAG id='a' value='b'/></ADDRESS></GET_GEOCODE>", readRequest(), Kind::kRecordCount,
       KXL_FAILURE},
      {"QUERY featurelimit", "<QUERY where='a=1' featurelimit='", "'/>", readAs<CKxlQueryElement>(),
       Kind::kFeatureLimit, KXL_FAILURE},
      {"FIELD size", "<FIELD name='a' type='12' size='", "'/>", readAs<CKxlField>(CVemUString()), Kind::kRecordCount,
       KXL_FAILURE},
      {"FIELD precision", "<FIELD name='a' type='12' precision='", "'/>", readAs<CKxlField>(CVemUString()),
       Kind::kRecordCount, KXL_FAILURE},
      {"SQVAR position", "<SQVAR name='v' position='", "'><FIELD name='a' type='1'/></SQVAR>",
       readAs<CKxlSQVar>(CVemUString()), Kind::kRecordCount, KXL_FAILURE},
  };
  for (const Site& site : sites) {
    SCOPED_TRACE(site.name);
    for (const Value& value : valuesOf(site.kind)) {
      SCOPED_TRACE(value.text);
      EXPECT_EQ(site.read(site.before + value.text + site.after, &context), value.taken ? KXL_SUCCESS : site.refused);
    }
  }
}

// Width times height times four bytes is held to kMaxImageBytes, computed without wrapping:
// 23170 squared fits, 23171 squared does not, and the largest sides multiply to far more.
TEST_F(HostileValuesTest, ImageAreasAreBounded) {
  struct Case {
    const char* name;
    std::string xml;
    Read read;
    int result;
  };
  const Case cases[] = {
      {"image at the bound", "<IMAGESIZE width='23170' height='23170'/>", readAs<CKxlImageSize>(), KXL_SUCCESS},
      {"image just over", "<IMAGESIZE width='23171' height='23171'/>", readAs<CKxlImageSize>(), KXL_FAILURE},
      {"largest sides", "<IMAGESIZE width='65535' height='65535'/>", readAs<CKxlImageSize>(), KXL_FAILURE},
      {"long and thin", "<IMAGESIZE width='65535' height='8191'/>", readAs<CKxlImageSize>(), KXL_SUCCESS},
      {"print size", "<IMAGESIZE width='10' height='10' printwidth='65535' printheight='65535'/>",
       readAs<CKxlImageSize>(), KXL_FAILURE},
      {"one side alone", "<IMAGESIZE width='65535'/>", readAs<CKxlImageSize>(), KXL_SUCCESS},
      {"feature images", "<FEATURESIZE width='65535' height='65535'/>", readAs<CKxlFeatureSizeElement>(), KXL_FAILURE},
      {"separate layer", "<SEPARATELAYER id='1' width='65535' height='65535'/>", readAs<CKxlSeparateLayer>(),
       KXL_FAILURE},
      {"separate layer at the bound", "<SEPARATELAYER id='1' width='23170' height='23170'/>",
       readAs<CKxlSeparateLayer>(), KXL_SUCCESS},
      {"legend", "<LEGEND width='65535' height='65535'/>", readAs<CKxlLegend>(), KXL_FAILURE},
  };
  ASSERT_LE(23170LL * 23170 * kxl::kImageBytesPerPixel, kxl::kMaxImageBytes);
  ASSERT_GT(23171LL * 23171 * kxl::kImageBytesPerPixel, kxl::kMaxImageBytes);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.read(c.xml, &context), c.result);
  }
}

// A screen resolution of 0 once reached the scale conversion of a service's renderers and
// wrote its scale range as "INF"; a negative one turned the range around.
TEST(ScreenResolutionTest, ServiceWithAScreenOfNoResolutionIsRefused) {
  WithRecordingSink messages{icu::Locale::getDefault()};
  VemRef<IKxlParser> parser(createKxlParser());
  for (const char* dpi : {"0", "-96"}) {
    SCOPED_TRACE(dpi);
    const std::string document =
        std::string("<KXML><ADMIN><ADDSERVICE name='s'><CONFIG><ENVIRONMENT><SCREEN dpi='") + dpi +
        "'/></ENVIRONMENT><MAP><PROPERTIES><ENVELOPE minx='0' miny='0' maxx='10' maxy='10'/>"
        "<MAPUNITS units='meters'/></PROPERTIES><WORKSPACES><SHAPEWORKSPACE name='w' directory='d'/></WORKSPACES>"
        "<LAYER type='featureclass' id='a'><DATASET name='a' type='point' workspace='w'/>"
        "<SCALEDEPENDENTRENDERER lower='1:1000' upper='1:5000'><SIMPLERENDERER><SIMPLEMARKERSYMBOL/>"
        "</SIMPLERENDERER></SCALEDEPENDENTRENDERER></LAYER></MAP></CONFIG></ADDSERVICE></ADMIN></KXML>";
    EXPECT_EQ(parser->parse(CVemString(document.c_str())), KXL_SCREEN_DPINOTFOUND);
  }
}

}  // namespace
