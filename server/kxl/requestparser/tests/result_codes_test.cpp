// Parse result codes: the message key and argument of every code, the texts of the
// "requestparser" bundle, and the output when no message sink is installed.
#include <unicode/fmtable.h>

#include <climits>
#include <set>
#include <vector>

#include "KxlTestSupport.h"
#include "corekit/VemFrameworks.h"
#include "corekit/VemMessageCatalog.h"
#include "requestparser/KxlResultCodes.h"
#include "vemtest/RecordingSink.h"

namespace {

// The recording sink that also records what getKXLErrorMsg asks of it; its text is the key
// and the argument, or the bundle's text when it is given a catalogue.
class KeySink : public vemtest::RecordingSink {
 public:
  explicit KeySink(VemMessageCatalog* catalog = nullptr) : m_catalog(catalog) {}
  int getMsg(CVemUString& out, const char* bundle, const char* key, const icu::Formattable* a0,
             const icu::Formattable* a1, const icu::Formattable* a2) override {
    lastBundle = bundle;
    lastKey = key;
    argumentCount = a2 ? 3 : a1 ? 2 : a0 ? 1 : 0;
    lastArgument.clear();
    if (a0) {
      icu::UnicodeString text;
      UErrorCode status = U_ZERO_ERROR;
      lastArgument = utf8(a0->getString(text, status));
    }
    if (m_catalog) return m_catalog->format(out, bundle, key, a0, a1, a2);
    out = CVemUString(key);
    if (a0) out.append(CVemUString((" " + lastArgument).c_str()));
    return 7;  // a result getKXLErrorMsg must hand on
  }

  std::string lastBundle, lastKey, lastArgument;
  int argumentCount = -1;

 private:
  ~KeySink() override = default;
  VemMessageCatalog* m_catalog;
};

struct Code {
  unsigned int code;
  const char* key;
  const char* argument;
};

const Code kCodes[] = {
    {0, "KXL_FAILURE", ""},
    {1, "KXL_SUCCESS", ""},
    {2, "KXL_PARSER_NOTINITIALIZED", ""},
    {3, "KXL_PARSER_NOINPUT", ""},
    {4, "KXL_PARSER_ROOTNOTFOUND", ""},
    {5, "KXL_ADDSERVICE_NAMENOTFOUND", ""},
    {6, "KXL_REMOVESERVICE_NAMENOTFOUND", ""},
    {7, "KXL_CHANGESERVICE_NAMENOTFOUND", ""},
    {8, "KXL_GETGEOCODE_LAYERNOTFOUND", ""},
    {9, "KXL_GETGEOCODE_ADDRESSNOTFOUND", ""},
    {10, "KXL_GETFEATURES_LAYERNOTFOUND", ""},
    {11, "KXL_GETFEATURES_QUERYNOTFOUND", ""},
    {12, "KXL_KXML_TAGNOTFOUND", ""},
    {13, "KXL_KXML_UNKNOWNCOMMAND", ""},
    {14, "KXL_ADMIN_UNKNOWNCOMMAND", ""},
    {15, "KXL_REQUEST_UNKNOWNCOMMAND", ""},
    {16, "KXL_MAP_TAGNOTFOUND", ""},
    {17, "KXL_MAP_PROPERTIESNOTFOUND", ""},
    {18, "KXL_MAP_WORKSPACESNOTFOUND", ""},
    {19, "KXL_MAP_WORKSPACESEMPTY", ""},
    {20, "KXL_MAP_LAYERNOTFOUND", ""},
    {21, "KXL_DENSIFY_TOLERANCENOTFOUND", ""},
    {22, "KXL_IMAGESIZE_HEIGHTNOTFOUND", ""},
    {23, "KXL_IMAGESIZE_WIDTHNOTFOUND", ""},
    {24, "KXL_MAPUNITS_UNITSNOTFOUND", ""},
    {25, "KXL_PROPERITES_ENVELOPENOTFOUND", ""},
    {26, "KXL_BACKGROUND_COLORNOTFOUND", ""},
    {27, "KXL_ENVELOPE_MINXNOTFOUND", ""},
    {28, "KXL_ENVELOPE_MINYNOTFOUND", ""},
    {29, "KXL_ENVELOPE_MAXXNOTFOUND", ""},
    {30, "KXL_ENVELOPE_MAXYNOTFOUND", ""},
    {31, "KXL_WORKSPACE_NAMENOTFOUND", ""},
    {32, "KXL_LAYER_TYPENOTFOUND", ""},
    {33, "KXL_LAYER_TYPEUNKNOWN", ""},
    {34, "KXL_LAYER_NAMEIDNOTFOUND", ""},
    {35, "KXL_LAYER_OBJECTNOTFOUND", ""},
    {36, "KXL_LAYER_DATASETSNOTFOUND", ""},
    {37, "KXL_DATASET_NAMENOTFOUND", ""},
    {38, "KXL_DATASET_TYPENOTFOUND", ""},
    {39, "KXL_DATASET_WORKSPACENOTFOUND", ""},
    {40, "KXL_PARTITION_NAMENOTFOUND", ""},
    {41, "KXL_PARTITION_ENVELOPENOTFOUND", ""},
    {42, "KXL_SPATIALFILTER_GEOMETRYNOTFOUND", ""},
    {43, "KXL_SPATIALFILTER_RELATIONNOTFOUND", ""},
    {44, "KXL_MULTIPOINT_INCORRECT", ""},
    {45, "KXL_POLYLINE_INCORRECT", ""},
    {46, "KXL_POLYGON_INCORRECT", ""},
    {47, "KXL_QUERY_SUBFIELDSNOTFOUND", ""},
    {48, "KXL_GCSTYLE_TAGNOTFOUND", ""},
    {49, "KXL_GCSTYLE_NAMENOTFOUND", ""},
    {50, "KXL_GCSTYLE_GCFIELDNOTFOUND", ""},
    {51, "KXL_GCFIELD_IDNOTFOUND", ""},
    {52, "KXL_GCFIELD_NAMENOTFOUND", ""},
    {53, "KXL_EXTENSION_TYPENOTFOUND", ""},
    {54, "KXL_ACETATE_OBJECT_UNITSNOTFOUND", ""},
    {55, "KXL_ACETATE_OBJECT_ISEMPTY", ""},
    {56, "KXL_ACETATE_OBJECT_TAGUNKNOWN", ""},
    {57, "KXL_ACETATE_POINT_COORDNOTFOUND", ""},
    {58, "KXL_ACETATE_POINT_SYMBOLNOTFOUND", ""},
    {59, "KXL_ACETATE_LINE_COORDSNOTFOUND", ""},
    {60, "KXL_ACETATE_LINE_XYNOTFOUND", ""},
    {61, "KXL_ACETATE_LINE_NOTALLXYFOUND", ""},
    {62, "KXL_ACETATE_LINE_SYMBOLNOTFOUND", ""},
    {63, "KXL_ACETATE_POLYGON_COORDSNOTFOUND", ""},
    {64, "KXL_ACETATE_POLYGON_XYNOTFOUND", ""},
    {65, "KXL_ACETATE_POLYGON_NOTALLXYFOUND", ""},
    {66, "KXL_ACETATE_POLYGON_SYMBOLNOTFOUND", ""},
    {67, "KXL_ACETATE_NORTHARROW_TYPENOTFOUND", ""},
    {68, "KXL_ACETATE_NORTHARROW_COORDNOTFOUND", ""},
    {69, "KXL_ACETATE_TEXT_LABELNOTFOUND", ""},
    {70, "KXL_ACETATE_TEXT_COORDNOTFOUND", ""},
    {71, "KXL_ACETATE_TEXT_TEXTMARKERSYMBOLNOTFOUND", ""},
    {72, "KXL_ACETATE_SCALEBAR_COORDNOTFOUND", ""},
    {73, "KXL_GCTAG_IDNOTFOUND", ""},
    {74, "KXL_GCTAG_VALUENOTFOUND", ""},
    {75, "KXL_ADDRESS_GCTAGNOTFOUND", ""},
    {76, "KXL_SYMBOL_UNKNOWN", ""},
    {77, "KXL_SIMPLEMARKERSYMBOL_TYPENOTFOUND", ""},
    {78, "KXL_TRUETYPEMARKERSYMBOL_CHARACTERNOTFOUND", ""},
    {79, "KXL_RASTERMARKERSYMBOL_URLNOTFOUND", ""},
    {80, "KXL_RASTERSHIELDSYMBOL_URLNOTFOUND", ""},
    {81, "KXL_RASTERFILLSYMBOL_URLNOTFOUND", ""},
    {82, "KXL_SHIELDSYMBOL_TYPENOTFOUND", ""},
    {83, "KXL_RENDERER_UNKNOWN", ""},
    {84, "KXL_SIMPLERENDERER_SYMBOLNOTFOUND", ""},
    {85, "KXL_GROUPRENDERER_RENDERERNOTFOUND", ""},
    {86, "KXL_SCALEDEPENDENTRENDERER_RENDERERNOTFOUND", ""},
    {87, "KXL_EXACT_VALUENOTFOUND", ""},
    {88, "KXL_EXACT_SYMBOLNOTFOUND", ""},
    {89, "KXL_RANGE_LOWERNOTFOUND", ""},
    {90, "KXL_RANGE_UPPERNOTFOUND", ""},
    {91, "KXL_RANGE_SYMBOLNOTFOUND", ""},
    {92, "KXL_UNKNOWN", ""},
    {93, "KXL_OTHER_SYMBOLNOTFOUND", ""},
    {94, "KXL_VALUEMAPRENDERER_LOOKUPFIELDNOTFOUND", ""},
    {95, "KXL_SIMPLELABELRENDERER_FIELDNOTFOUND", ""},
    {96, "KXL_SIMPLELABELRENDERER_SYMBOLNOTFOUND", ""},
    {97, "KXL_VALUEMAPLABELRENDERER_LOOKUPFIELDNOTFOUND", ""},
    {98, "KXL_VALUEMAPLABELRENDERER_LABELFIELDNOTFOUND", ""},
    {99, "KXL_LAYERDEF_NAMEIDNOTFOUND", ""},
    {100, "KXL_BUFFER_DISTANCENOTFOUND", ""},
    {101, "KXL_BUFFER_SMOOTHEDGESNOTFOUND", ""},
    {102, "KXL_COORDSYS_INCORRECT", ""},
    {103, "KXL_IMAGE_URLNOTFOUND", ""},
    {104, "KXL_IMAGE_PATHNOTFOUND", ""},
    {105, "KXL_ZIP_URLNOTFOUND", ""},
    {106, "KXL_ZIP_PATHNOTFOUND", ""},
    {107, "KXL_DRAW_MAPNOTFOUND", ""},
    {108, "KXL_QUERY_WHERENOTFOUND", ""},
    {109, "KXL_LAYER_RENDERER_INCORRECTTAGORDER", ""},
    {110, "KXL_LAYER_EXTENSION_INCORRECTTAGORDER", ""},
    {111, "KXL_SQUERYEXT_STOREDQUERIESNOTFOUND", ""},
    {112, "KXL_SQUERYEXT_NOONESTOREDQUERYFOUND", ""},
    {113, "KXL_SQUERYEXT_SQUERY_NAMENOTFOUND", ""},
    {114, "KXL_SQUERYEXT_SQUERY_QUERYNOTFOUND", ""},
    {115, "KXL_SQUERYEXT_SQUERY_NOONEFIELDFOUND", ""},
    {116, "KXL_SQUERYEXT_SQUERY_NOONESQVARFOUND", ""},
    {117, "KXL_SQUERYEXT_SQUERY_FIELD_NAMENOTFOUND", ""},
    {118, "KXL_SQUERYEXT_SQUERY_FIELD_PRECISIONNOTFOUND", ""},
    {119, "KXL_SQUERYEXT_SQUERY_FIELD_SIZENOTFOUND", ""},
    {120, "KXL_SQUERYEXT_SQUERY_FIELD_TYPENOTFOUND", ""},
    {121, "KXL_SQUERYEXT_SQUERY_SQVAR_POSITIONNOTFOUND", ""},
    {122, "KXL_SQUERYEXT_SQUERY_SQVAR_NAMENOTFOUND", ""},
    {123, "KXL_SQUERYEXT_SQUERY_SQVAR_NOONEFIELDFOUND", ""},
    {124, "KXL_SQUERYEXT_SQUERY_WHERENOTFOUND", ""},
    {125, "KXL_SQUERYEXT_SQUERY_SUBFIELDSNOTFOUND", ""},
    {126, "KXL_ACETATE_POINT_COORDINCORRECT", ""},
    {127, "KXL_ACETATE_LINE_COORDINCORRECT", ""},
    {128, "KXL_ACETATE_POLYGON_COORDINCORRECT", ""},
    {129, "KXL_LOCALE_LANGUAGENOTFOUND", ""},
    {130, "KXL_UIFONT_NAMENOTFOUND", ""},
    {131, "KXL_OUTPUTFIELD_ALIASNOTFOUND", ""},
    {132, "KXL_OUTPUTFIELD_NAMENOTFOUND", ""},
    {133, "KXL_EXTRACTPARAMS_TAGNOTFOUND", ""},
    {134, "KXL_MAP_LAYERNONUNIQUEID", ""},
    {135, "KXL_UNKNOWN", ""},
    {136, "KXL_LEGENDLAYER_IDNOTFOUND", ""},
    {137, "KXL_OUTPUT_ATTR_REQUIRED", "url"},
    {138, "KXL_OUTPUT_ATTR_REQUIRED", "name"},
    {139, "KXL_OUTPUT_ATTR_REQUIRED", "baseurl"},
    {140, "KXL_OUTPUT_ATTR_REQUIRED", "path"},
    {141, "KXL_OUTPUT_ATTR_REQUIRED", "legendurl"},
    {142, "KXL_OUTPUT_ATTR_REQUIRED", "legendname"},
    {143, "KXL_OUTPUT_ATTR_REQUIRED", "legendbaseurl"},
    {144, "KXL_OUTPUT_ATTR_REQUIRED", "legendpath"},
    {145, "KXL_FIELD_NAMENOTFOUND", ""},
    {146, "KXL_FIELD_TYPENOTFOUND", ""},
    {147, "KXL_SQVAR_FIELDNOTFOUND", ""},
    {148, "KXL_STOREDQUERY_QUERYNOTFOUND", ""},
    {149, "KXL_GETIMAGE_PROPERTIESNOTFOUND", ""},
    {150, "KXL_CHARTSYMBOL_CHARTVALUENOTFOUND", ""},
    {151, "KXL_CHARTVALUE_LOWERNOTFOUND", ""},
    {152, "KXL_CHARTVALUE_UPPERNOTFOUND", ""},
    {153, "KXL_CHARTVALUE_VALUENOTFOUND", ""},
    {154, "KXL_CHARTVALUE_LOOKUPFIELDNOTFOUND", ""},
    {155, "KXL_SCREEN_DPINOTFOUND", ""},
    {156, "KXL_RASTEREXACT_VALUENOTFOUND", ""},
    {157, "KXL_RASTERRANGE_LOWERNOTFOUND", ""},
    {158, "KXL_RASTERRANGE_UPPERNOTFOUND", ""},
    {159, "KXL_FEATURESIZE_HEIGHTNOTFOUND", ""},
    {160, "KXL_FEATURESIZE_WIDTHNOTFOUND", ""},
    {161, "KXL_GETPROJECT_GEOMETRYNOTFOUND", ""},
    {162, "KXL_GETRASTERINFO_XNOTFOUND", ""},
    {163, "KXL_GETRASTERINFO_YNOTFOUND", ""},
    {164, "KXL_GETRASTERINFO_LAYERIDNOTFOUND", ""},
    {165, "KXL_SCALE_RFNOTFOUND", ""},
    {166, "KXL_SCALE_XNOTFOUND", ""},
    {167, "KXL_SCALE_YNOTFOUND", ""},
    {168, "KXL_SEPARATELAYER_HEIGHTNOTFOUND", ""},
    {169, "KXL_SEPARATELAYER_WIDTHNOTFOUND", ""},
    {170, "KXL_SEPARATELAYER_IDNOTFOUND", ""},
    {171, "KXL_QUERY_WHEREREFUSED", ""},
    {172, "KXL_QUERY_NAMEREFUSED", ""},
    {173, "KXL_PARSER_REQUESTTOOLARGE", ""},
    {174, "KXL_PARSER_TOOMANYNAMES", ""},
    {175, "KXL_PARSER_NULCHARACTER", ""},
    {176, "KXL_PARSER_ENCODINGREFUSED", ""},
};

class ResultCodesTest : public ::testing::Test {
 protected:
  void install(KeySink* sink) {
    VemFrameworksInit(sink);
    sink->release();
  }
  void TearDown() override { VemFrameworksFree(); }
};

}  // namespace

TEST_F(ResultCodesTest, EveryCodeGivesItsKey) {
  auto* sink = new KeySink;
  install(sink);
  ASSERT_EQ(sizeof kCodes / sizeof kCodes[0], KXL_LAST_CODE + 1);
  for (const Code& c : kCodes) {
    SCOPED_TRACE(c.code);
    CVemUString out("stale");
    int result = getKXLErrorMsg(c.code, out);
    EXPECT_EQ(sink->lastBundle, "requestparser");
    EXPECT_EQ(sink->lastKey, c.key);
    EXPECT_EQ(sink->lastArgument, c.argument);
    if (*c.argument) {
      EXPECT_EQ(sink->argumentCount, 1);
      EXPECT_EQ(result, 0);
      EXPECT_EQ(utf8(out), std::string(c.key) + " " + c.argument);
    } else {
      EXPECT_EQ(sink->argumentCount, 0);
      EXPECT_EQ(result, 7);
      EXPECT_EQ(utf8(out), c.key);
    }
  }
}

TEST_F(ResultCodesTest, CodesWithoutAKeyGiveUnknown) {
  auto* sink = new KeySink;
  install(sink);
  const unsigned int codes[] = {
      92, 135, KXL_LAST_CODE + 1, 1000, UINT_MAX, static_cast<unsigned int>(-1), static_cast<unsigned int>(-137)};
  for (unsigned int code : codes) {
    SCOPED_TRACE(code);
    CVemUString out;
    getKXLErrorMsg(code, out);
    EXPECT_EQ(sink->lastKey, "KXL_UNKNOWN");
    EXPECT_EQ(sink->argumentCount, 0);
  }
}

TEST_F(ResultCodesTest, TheEnumMatchesTheTable) {
  auto* sink = new KeySink;
  install(sink);
  struct Case {
    int code;
    const char* key;
  } cases[] = {
      {KXL_FAILURE, "KXL_FAILURE"},
      {KXL_SUCCESS, "KXL_SUCCESS"},
      {KXL_PARSER_NOINPUT, "KXL_PARSER_NOINPUT"},
      {KXL_PROPERITES_ENVELOPENOTFOUND, "KXL_PROPERITES_ENVELOPENOTFOUND"},
      {KXL_OTHER_SYMBOLNOTFOUND, "KXL_OTHER_SYMBOLNOTFOUND"},
      {KXL_LEGENDLAYER_IDNOTFOUND, "KXL_LEGENDLAYER_IDNOTFOUND"},
      {KXL_OUTPUT_ATTR_REQUIRED_PATH, "KXL_OUTPUT_ATTR_REQUIRED"},
      {KXL_FIELD_NAMENOTFOUND, "KXL_FIELD_NAMENOTFOUND"},
      {KXL_SEPARATELAYER_IDNOTFOUND, "KXL_SEPARATELAYER_IDNOTFOUND"},
      {KXL_PARSER_REQUESTTOOLARGE, "KXL_PARSER_REQUESTTOOLARGE"},
      {KXL_PARSER_TOOMANYNAMES, "KXL_PARSER_TOOMANYNAMES"},
      {KXL_PARSER_NULCHARACTER, "KXL_PARSER_NULCHARACTER"},
      {KXL_PARSER_ENCODINGREFUSED, "KXL_PARSER_ENCODINGREFUSED"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    CVemUString out;
    getKXLErrorMsg(static_cast<unsigned int>(c.code), out);
    EXPECT_EQ(sink->lastKey, c.key);
  }
  EXPECT_EQ(KXL_OUTPUT_ATTR_REQUIRED_PATH, 140);
  EXPECT_EQ(sink->lastArgument.empty(), true);
}

TEST_F(ResultCodesTest, TheBundleHasATextForEveryKey) {
  VemMessageCatalog catalog(CVemUString(VEM_TEST_MESSAGE_DIR), icu::Locale("en", "US"));
  install(new KeySink(&catalog));
  std::set<std::string> texts;
  for (const Code& c : kCodes) {
    SCOPED_TRACE(c.key);
    CVemUString out;
    getKXLErrorMsg(c.code, out);
    std::string text = utf8(out);
    EXPECT_FALSE(text.empty());
    // A missing key would come back as the key itself.
    EXPECT_NE(text.rfind(c.key, 0), 0u) << text;
    if (*c.argument) {
      EXPECT_NE(text.find(std::string(" ") + c.argument), std::string::npos) << text;
    }
    texts.insert(text);
  }
  // One text per key: 168 keys without argument (one of them "KXL_UNKNOWN") and eight OUTPUT texts.
  EXPECT_EQ(texts.size(), 168u + 8u);

  CVemUString out;
  getKXLErrorMsg(140, out);
  EXPECT_EQ(utf8(out), "OUTPUT requires the attribute path.");

  // The XML reader's reports take the line, the column and the reader's own text.
  icu::Formattable line(static_cast<int32_t>(3)), column(static_cast<int32_t>(14)),
      message(icu::UnicodeString("expected end of tag"));
  for (const char* key : {"XML_WARNING", "XML_ERROR", "XML_FATALERROR"}) {
    SCOPED_TRACE(key);
    CVemUString text;
    EXPECT_EQ(catalog.format(text, "requestparser", key, &line, &column, &message), 1);
    EXPECT_NE(utf8(text).find("line 3, column 14: expected end of tag"), std::string::npos) << utf8(text);
  }
}

TEST_F(ResultCodesTest, WithoutASinkTheOutputIsEmptied) {
  VemFrameworksFree();
  CVemUString out("stale");
  EXPECT_EQ(getKXLErrorMsg(5, out), 0);
  EXPECT_TRUE(out.isEmpty());
  out = CVemUString("stale");
  EXPECT_EQ(getKXLErrorMsg(140, out), 0);
  EXPECT_TRUE(out.isEmpty());
}

// The refusal codes name the refused attribute, the start of its text and the reason; other
// codes ignore the three texts.
TEST_F(ResultCodesTest, TheRefusalCodesNameTheAttributeTheTextAndTheReason) {
  VemMessageCatalog catalog(CVemUString(VEM_TEST_MESSAGE_DIR), icu::Locale("en", "US"));
  install(new KeySink(&catalog));
  const CVemUString reason("at position 7: a comment is not allowed");
  struct Case {
    const char* name;
    unsigned int code;
    const char* attribute;
    std::string text;
    std::string expected;
  } cases[] = {
      {"a where clause", KXL_QUERY_WHEREREFUSED, "where", "X = 1 -- note",
       "The where clause \"X = 1 -- note\" of the request is refused at position 7: a comment is not allowed."},
      {"a name list", KXL_QUERY_NAMEREFUSED, "order_by", "NAME -- note",
       "The order_by attribute \"NAME -- note\" of the request may hold names only; it is refused at position 7: "
       "a comment is not allowed."},
      {"a long clause shows its start", KXL_QUERY_WHEREREFUSED, "where", "X = 1 -- " + std::string(300, 'x'),
       "The where clause \"X = 1 -- " + std::string(191, 'x') +
           "...\" of the request is refused at position 7: a comment is not allowed."},
      {"another code", KXL_QUERY_WHERENOTFOUND, "where", "X", "QUERY requires a where attribute."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CVemUString out("stale");
    EXPECT_EQ(getKXLErrorMsg(c.code, out, CVemUString(c.attribute), CVemUString(c.text.c_str()), reason), 1);
    EXPECT_EQ(utf8(out), c.expected);
  }
}
