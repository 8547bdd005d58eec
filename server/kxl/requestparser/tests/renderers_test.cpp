// The value classes and renderer elements: the renderer factory and its warning,
// required parts and their codes, field prefixes, the grouping of value-map classes,
// scale ranges, the symbol flag, and every renderer written back and read again.
#include <string>

#include "SymbolTestSupport.h"
#include "requestparser/CKxlLayerList.h"
#include "requestparser/CKxlMarkerSymbols.h"
#include "requestparser/KxlResultCodes.h"

namespace {

class RendererTest : public SymbolTestBase {
 public:
  std::string roundTripRenderer(const std::string& xml, const char* prefix = "") {
    return roundTrip<IKxlRenderer>(xml, &SymbolTestBase::readRenderer, prefix);
  }
  size_t warningsOf(const char* key) const {
    size_t count = 0;
    const std::string printed = messages.sink->printed();
    for (size_t at = printed.find(key); at != std::string::npos; at = printed.find(key, at + 1)) ++count;
    return count;
  }
};

TEST_F(RendererTest, GroupSkipsAnUnknownRendererWithOneWarning) {
  VemRef<IKxlRenderer> renderer;
  ASSERT_EQ(readRenderer("<GROUPRENDERER><DOTRENDERER/><SIMPLERENDERER><SIMPLEFILLSYMBOL/></SIMPLERENDERER>"
                         "</GROUPRENDERER>",
                         renderer),
            1);
  EXPECT_EQ(warningsOf("KXL_RENDERER_UNKNOWN"), 1u);
  auto* group = asInterface<IKxlGroupRenderer>(renderer.get(), IID_IKxlGroupRenderer);
  ASSERT_NE(group, nullptr);
  VemRef<CVemObjectList> children(group->getRenderers());
  EXPECT_EQ(children->getCount(), 1);
  EXPECT_EQ(renderer->getRendererType(), IID_IKxlGroupRenderer);
}

TEST_F(RendererTest, OnlyUnknownRenderersFailAGroup) {
  VemRef<IKxlRenderer> renderer;
  EXPECT_EQ(readRenderer("<GROUPRENDERER><A/><B/></GROUPRENDERER>", renderer), KXL_GROUPRENDERER_RENDERERNOTFOUND);
  EXPECT_EQ(warningsOf("KXL_RENDERER_UNKNOWN"), 2u);
  EXPECT_EQ(renderer.get(), nullptr);
  // A known renderer that fails passes its own code up.
  EXPECT_EQ(readRenderer("<GROUPRENDERER><A/><SIMPLERENDERER/></GROUPRENDERER>", renderer),
            KXL_SIMPLERENDERER_SYMBOLNOTFOUND);
}

// Renderers nested `depth` deep, alternating group and scale-dependent renderers, around
// one simple renderer.
std::string nestedRenderers(int depth) {
  std::string open, close;
  for (int i = 1; i < depth; ++i) {
    const char* tag = i % 2 ? "GROUPRENDERER" : "SCALEDEPENDENTRENDERER";
    open += std::string("<") + tag + ">";
    close = std::string("</") + tag + ">" + close;
  }
  return open + "<SIMPLERENDERER><SIMPLEFILLSYMBOL/></SIMPLERENDERER>" + close;
}

TEST_F(RendererTest, EndlesslyNestedRenderersAreRefused) {
  VemRef<IKxlRenderer> renderer;
  EXPECT_EQ(readRenderer(nestedRenderers(64), renderer), KXL_SUCCESS);
  EXPECT_EQ(readRenderer(nestedRenderers(65), renderer), KXL_FAILURE);
  EXPECT_EQ(renderer.get(), nullptr);
  EXPECT_EQ(readRenderer(nestedRenderers(30000), renderer), KXL_FAILURE);
  // The count starts afresh for the next document read on this thread.
  EXPECT_EQ(readRenderer(nestedRenderers(64), renderer), KXL_SUCCESS);
}

TEST_F(RendererTest, UnknownTagGives83AndLeavesTheOutArgumentAlone) {
  ParsedXml parsed("<DOTDENSITYRENDERER/>");
  VemRef<IKxlRenderer> sentinel;
  ASSERT_EQ(readRenderer("<SIMPLERENDERER><SIMPLEFILLSYMBOL/></SIMPLERENDERER>", sentinel), 1);
  IKxlRenderer* out = sentinel.get();
  EXPECT_EQ(createRendererElement(parsed.root(), out, CVemUString(), &context), KXL_RENDERER_UNKNOWN);
  EXPECT_EQ(out, sentinel.get());
  IKxlObject* object = sentinel.get();
  EXPECT_EQ(createRendererElement(parsed.root(), object, CVemUString(), &context), KXL_RENDERER_UNKNOWN);
  EXPECT_EQ(object, sentinel.get());
  EXPECT_EQ(warningsOf("KXL_RENDERER_UNKNOWN"), 2u);
}

TEST_F(RendererTest, RequiredPartsGiveTheirCodes) {
  struct Case {
    const char* name;
    const char* xml;
    int result;
  };
  const Case cases[] = {
      {"simple without symbol", "<SIMPLERENDERER/>", KXL_SIMPLERENDERER_SYMBOLNOTFOUND},
      {"simple with an unknown symbol", "<SIMPLERENDERER><TEXTMARKERSYMBOL/></SIMPLERENDERER>", KXL_SYMBOL_UNKNOWN},
      {"simple with a failing symbol", "<SIMPLERENDERER><SHIELDSYMBOL/></SIMPLERENDERER>",
       KXL_SHIELDSYMBOL_TYPENOTFOUND},
      {"simple renderer tag in lower case", "<simplerenderer><simplefillsymbol/></simplerenderer>", KXL_SUCCESS},
      {"scale dependent without child", "<SCALEDEPENDENTRENDERER lower=\"1:100\"/>",
       KXL_SCALEDEPENDENTRENDERER_RENDERERNOTFOUND},
      {"scale dependent whose first child is unknown",
       "<SCALEDEPENDENTRENDERER><X/><SIMPLERENDERER><SIMPLEFILLSYMBOL/></SIMPLERENDERER></SCALEDEPENDENTRENDERER>",
       KXL_SCALEDEPENDENTRENDERER_RENDERERNOTFOUND},
      {"scale dependent with a failing renderer", "<SCALEDEPENDENTRENDERER><SIMPLERENDERER/></SCALEDEPENDENTRENDERER>",
       KXL_SIMPLERENDERER_SYMBOLNOTFOUND},
      {"value map without lookupfield", "<VALUEMAPRENDERER/>", KXL_VALUEMAPRENDERER_LOOKUPFIELDNOTFOUND},
      {"value map without classes", "<VALUEMAPRENDERER lookupfield=\"A\"/>", KXL_SUCCESS},
      {"exact without symbol", "<VALUEMAPRENDERER lookupfield=\"A\"><EXACT value=\"1\"/></VALUEMAPRENDERER>",
       KXL_EXACT_SYMBOLNOTFOUND},
      {"exact whose first child is unknown",
       "<VALUEMAPRENDERER lookupfield=\"A\"><EXACT><X/><SIMPLEFILLSYMBOL/></EXACT></VALUEMAPRENDERER>",
       KXL_SYMBOL_UNKNOWN},
      {"exact without value",
       "<VALUEMAPRENDERER lookupfield=\"A\"><EXACT><SIMPLEFILLSYMBOL/></EXACT></VALUEMAPRENDERER>", KXL_SUCCESS},
      {"range without lower",
       "<VALUEMAPRENDERER lookupfield=\"A\"><RANGE upper=\"2\"><SIMPLEFILLSYMBOL/></RANGE></VALUEMAPRENDERER>",
       KXL_RANGE_LOWERNOTFOUND},
      {"range without upper",
       "<VALUEMAPRENDERER lookupfield=\"A\"><RANGE lower=\"1\"><SIMPLEFILLSYMBOL/></RANGE></VALUEMAPRENDERER>",
       KXL_RANGE_UPPERNOTFOUND},
      {"range without symbol",
       "<VALUEMAPRENDERER lookupfield=\"A\"><RANGE lower=\"1\" upper=\"2\"/></VALUEMAPRENDERER>",
       KXL_RANGE_SYMBOLNOTFOUND},
      {"other without symbol", "<VALUEMAPRENDERER lookupfield=\"A\"><OTHER label=\"x\"/></VALUEMAPRENDERER>",
       KXL_OTHER_SYMBOLNOTFOUND},
      {"a second other is skipped",
       "<VALUEMAPRENDERER lookupfield=\"A\"><OTHER><SIMPLEFILLSYMBOL/></OTHER><OTHER/></VALUEMAPRENDERER>",
       KXL_SUCCESS},
      {"simple label without field", "<SIMPLELABELRENDERER><TEXTSYMBOL/></SIMPLELABELRENDERER>",
       KXL_SIMPLELABELRENDERER_FIELDNOTFOUND},
      {"simple label without symbol", "<SIMPLELABELRENDERER field=\"NAME\"/>", KXL_SIMPLELABELRENDERER_SYMBOLNOTFOUND},
      {"value map label without lookupfield", "<VALUEMAPLABELRENDERER labelfield=\"L\"/>",
       KXL_VALUEMAPLABELRENDERER_LOOKUPFIELDNOTFOUND},
      {"value map label without labelfield", "<VALUEMAPLABELRENDERER lookupfield=\"A\"/>",
       KXL_VALUEMAPLABELRENDERER_LABELFIELDNOTFOUND},
      {"raster renderer without children", "<RASTER_RENDERER/>", KXL_SUCCESS},
      {"raster exact without a numeric value", "<RASTER_RENDERER><RASTER_EXACT value=\"abc\"/></RASTER_RENDERER>",
       KXL_RASTEREXACT_VALUENOTFOUND},
      {"raster range without lower", "<RASTER_RENDERER><RASTER_RANGE upper=\"2\"/></RASTER_RENDERER>",
       KXL_RASTERRANGE_LOWERNOTFOUND},
      {"raster range without upper", "<RASTER_RENDERER><RASTER_RANGE lower=\"1\"/></RASTER_RENDERER>",
       KXL_RASTERRANGE_UPPERNOTFOUND},
      {"raster other needs nothing", "<RASTER_RENDERER><RASTER_OTHER/></RASTER_RENDERER>", KXL_SUCCESS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<IKxlRenderer> renderer;
    EXPECT_EQ(readRenderer(c.xml, renderer), c.result);
    EXPECT_EQ(renderer.get() != nullptr, c.result == 1);
  }
}

TEST_F(RendererTest, ValueMapGroupsItsClassesByKind) {
  const std::string written = roundTripRenderer(
      "<VALUEMAPRENDERER lookupfield=\"TYPE\">"
      "<EXACT value=\"a\"><SIMPLEFILLSYMBOL/></EXACT>"
      "<RANGE lower=\"1\" upper=\"2\" equality=\"lower\"><SIMPLELINESYMBOL/></RANGE>"
      "<EXACT value=\"b\" method=\"isexact\" label=\"B &amp; C\"><SIMPLEFILLSYMBOL/></EXACT>"
      "<OTHER><SIMPLEFILLSYMBOL color=\"1,1,1\"/></OTHER>"
      "</VALUEMAPRENDERER>");
  EXPECT_EQ(written,
            "<VALUEMAPRENDERER lookupfield=\"TYPE\">\r\n"
            "<EXACT value=\"a\">\r\n<SIMPLEFILLSYMBOL />\r\n</EXACT>\r\n"
            "<EXACT value=\"b\" method=\"isexact\" label=\"B &amp; C\">\r\n<SIMPLEFILLSYMBOL />\r\n</EXACT>\r\n"
            "<RANGE lower=\"1\" upper=\"2\" equality=\"lower\">\r\n<SIMPLELINESYMBOL />\r\n</RANGE>\r\n"
            "<OTHER>\r\n<SIMPLEFILLSYMBOL color=\"1,1,1\" />\r\n</OTHER>\r\n"
            "</VALUEMAPRENDERER>\r\n");
}

TEST_F(RendererTest, ExactWithoutValueIsWrittenWithAnEmptyValue) {
  VemRef<IKxlRenderer> renderer;
  ASSERT_EQ(readRenderer("<VALUEMAPRENDERER lookupfield=\"A\"><EXACT label=\"x\"><SIMPLEFILLSYMBOL/></EXACT>"
                         "</VALUEMAPRENDERER>",
                         renderer),
            1);
  EXPECT_NE(writtenKxl(renderer.get()).find("<EXACT value=\"\" label=\"x\">"), std::string::npos);
}

TEST_F(RendererTest, FieldPrefixQualifiesFieldsAndStripRemovesIt) {
  VemRef<IKxlRenderer> renderer;
  ASSERT_EQ(readRenderer("<VALUEMAPRENDERER lookupfield=\"TYPE\">"
                         "<EXACT value=\"1\"><TRUETYPEMARKERSYMBOL characterfield=\"CODE\"/></EXACT>"
                         "</VALUEMAPRENDERER>",
                         renderer, "roads"),
            1);
  auto* valueMap = asInterface<IKxlValueMapRenderer>(renderer.get(), IID_IKxlValueMapRenderer);
  EXPECT_EQ(utf8Value(valueMap->getLookupField()), "roads.TYPE");
  VemRef<CVemObjectList> exacts(valueMap->getExacts());
  VemRef<IVemObject> first(exacts->getAt(0));
  auto* exact = static_cast<IKxlExact*>(static_cast<IKxlObject*>(first.get()));
  VemRef<IKxlSymbol> symbol(exact->getSymbol());
  auto* trueType = asInterface<IKxlTrueTypeMarkerSymbol>(symbol.get(), IID_IKxlTrueTypeMarkerSymbol);
  EXPECT_EQ(utf8Value(trueType->getCharacterField()), "roads.CODE");
  renderer->stripFieldPrefix();
  EXPECT_EQ(utf8Value(valueMap->getLookupField()), "TYPE");
  EXPECT_EQ(utf8Value(trueType->getCharacterField()), "CODE");

  // Already qualified names stay; several names are qualified one by one.
  ASSERT_EQ(readRenderer("<VALUEMAPLABELRENDERER lookupfield=\"a.TYPE\" labelfield=\"NAME KIND\"/>", renderer, "roads"),
            1);
  auto* label = asInterface<IKxlValueMapLabelRenderer>(renderer.get(), IID_IKxlValueMapLabelRenderer);
  EXPECT_EQ(utf8Value(label->getLookupField()), "a.TYPE");
  EXPECT_EQ(utf8Value(label->getLabelField()), "roads.NAME roads.KIND");

  // The prefix reaches the symbols of nested renderers.
  ASSERT_EQ(readRenderer("<GROUPRENDERER><SCALEDEPENDENTRENDERER><SIMPLELABELRENDERER field=\"NAME\">"
                         "<TRUETYPEMARKERSYMBOL characterfield=\"C\"/></SIMPLELABELRENDERER></SCALEDEPENDENTRENDERER>"
                         "</GROUPRENDERER>",
                         renderer, "roads"),
            1);
  std::string written = writtenKxl(renderer.get());
  EXPECT_NE(written.find("field=\"roads.NAME\""), std::string::npos) << written;
  EXPECT_NE(written.find("characterfield=\"roads.C\""), std::string::npos) << written;
  renderer->stripFieldPrefix();
  written = writtenKxl(renderer.get());
  EXPECT_EQ(written.find("roads."), std::string::npos) << written;
}

TEST_F(RendererTest, SymbolFlagReachesTheRasterSymbols) {
  const char* xml =
      "<VALUEMAPRENDERER lookupfield=\"A\">"
      "<EXACT value=\"1\"><RASTERFILLSYMBOL image=\"e.png\"/></EXACT>"
      "<RANGE lower=\"1\" upper=\"2\"><RASTERFILLSYMBOL image=\"r.png\"/></RANGE>"
      "</VALUEMAPRENDERER>";
  VemRef<IKxlRenderer> renderer;
  ASSERT_EQ(readRenderer(xml, renderer), 1);
  std::string written = writtenKxl(renderer.get());
  EXPECT_NE(written.find("image=\"e.png\""), std::string::npos);
  EXPECT_NE(written.find("image=\"r.png\""), std::string::npos);
  CVemUString withoutImages;
  renderer->appendKxlForResolution(withoutImages, 96, 0, nullptr);
  EXPECT_EQ(utf8(withoutImages).find("image="), std::string::npos);

  // Written on its own, a RANGE hands flag 0 to its symbol and an EXACT flag 1.
  auto* valueMap = asInterface<IKxlValueMapRenderer>(renderer.get(), IID_IKxlValueMapRenderer);
  VemRef<CVemObjectList> ranges(valueMap->getRanges());
  VemRef<IVemObject> range(ranges->getAt(0));
  EXPECT_EQ(writtenKxl(static_cast<IKxlObject*>(range.get())).find("image="), std::string::npos);
  VemRef<CVemObjectList> exacts(valueMap->getExacts());
  VemRef<IVemObject> exact(exacts->getAt(0));
  EXPECT_NE(writtenKxl(static_cast<IKxlObject*>(exact.get())).find("image=\"e.png\""), std::string::npos);
}

TEST_F(RendererTest, ScaleDependentRangeIsKeptAsMapUnitsPerPixel) {
  context.getMapUnits()->setMapUnits(CVemUString("meters"));
  VemRef<IKxlRenderer> renderer;
  ASSERT_EQ(readRenderer("<SCALEDEPENDENTRENDERER lower=\"1:1000\">"
                         "<SIMPLERENDERER><SIMPLEFILLSYMBOL/></SIMPLERENDERER></SCALEDEPENDENTRENDERER>",
                         renderer),
            1);
  ScaleHandler expected;
  expected.setScales(CVemUString("1:1000"), CVemUString(), 400, context.getMapUnits()->getMapUnits(), 96);
  double lower = 0, upper = 0;
  expected.getAsEPP(lower, upper);
  CKxlValue lowerValue(english.get());
  lowerValue.setDouble(lower);
  const std::string plain = writtenKxl(renderer.get());
  EXPECT_EQ(plain.rfind("<SCALEDEPENDENTRENDERER lower=\"" + utf8(lowerValue.getText(nullptr)) + "\">\r\n", 0), 0u)
      << plain;
  EXPECT_EQ(plain.find("upper="), std::string::npos);

  auto* scaled = asInterface<IKxlScaleDependentRenderer>(renderer.get(), IID_IKxlScaleDependentRenderer);
  EXPECT_EQ(utf8Value(scaled->getLower()), "1:1000");
  scaled->setRelative(1);
  CVemUString relative;
  renderer->appendKxlForResolution(relative, 96, 1, nullptr);
  // The range goes from the relative scale to units per pixel and back, so the number
  // is 1000 within the rounding of those conversions.
  const std::string relativeText = utf8(relative);
  const std::string head = "<SCALEDEPENDENTRENDERER lower=\"1:";
  ASSERT_EQ(relativeText.rfind(head, 0), 0u) << relativeText;
  EXPECT_NEAR(std::stod(relativeText.substr(head.size())), 1000.0, 1e-9) << relativeText;
  EXPECT_EQ(relativeText.find("upper="), std::string::npos);

  // Written plainly and read again, the range stays the same.
  roundTripRenderer(plain);
}

TEST_F(RendererTest, RasterClassesWriteTheirAttributes) {
  const std::string written = roundTripRenderer(
      "<RASTER_RENDERER>"
      "<RASTER_RANGE lower=\"1\" upper=\"5\"/>"
      "<RASTER_OTHER color=\"9,9,9\" transparency=\"0.5\"/>"
      "<RASTER_EXACT value=\"2.50\" color=\"1,2,3\" label=\"a &lt; b\"/>"
      "<RASTER_EXACT value=\"3\" color=\"1,2\"/>"
      "<RASTER_OTHER color=\"8,8,8\"/>"
      "</RASTER_RENDERER>");
  EXPECT_EQ(written,
            "<RASTER_RENDERER>\r\n"
            "<RASTER_EXACT value=\"2.5\" color=\"1,2,3\" label=\"a &lt; b\"/>\r\n"
            "<RASTER_EXACT value=\"3\"/>\r\n"
            "<RASTER_RANGE lower=\"1\" upper=\"5\"/>\r\n"
            "<RASTER_OTHER color=\"9,9,9\" transparency=\"0.5\" />\r\n"
            "</RASTER_RENDERER>\r\n");
}

TEST_F(RendererTest, EveryRendererWrittenBackReadsToTheSameText) {
  const char* const renderers[] = {
      "<SIMPLERENDERER><SIMPLELINESYMBOL width=\"2\" color=\"1,2,3\"/></SIMPLERENDERER>",
      "<GROUPRENDERER><SIMPLERENDERER><SIMPLEFILLSYMBOL/></SIMPLERENDERER>"
      "<SIMPLELABELRENDERER field=\"NAME\"><TEXTSYMBOL fontsize=\"9\"/></SIMPLELABELRENDERER></GROUPRENDERER>",
      "<SCALEDEPENDENTRENDERER lower=\"0.5\" upper=\"20\"><SIMPLERENDERER><SIMPLEMARKERSYMBOL type=\"circle\"/>"
      "</SIMPLERENDERER></SCALEDEPENDENTRENDERER>",
      "<VALUEMAPRENDERER lookupfield=\"CLASS\"><EXACT value=\"x &amp; y\" label=\"&quot;q&quot;\">"
      "<RASTERMARKERSYMBOL image=\"m.png\"/></EXACT><RANGE lower=\"0\" upper=\"10\" label=\"low\">"
      "<SIMPLEFILLSYMBOL/></RANGE><OTHER label=\"rest\"><SIMPLEFILLSYMBOL/></OTHER></VALUEMAPRENDERER>",
      "<SIMPLELABELRENDERER field=\"NAME\" featureweight=\"high\" labelweight=\"low\" labelbufferratio=\"1.5\" "
      "labelpriorities=\"1,2,3\" rotationalangles=\"ANGLE\" howmanylabels=\"one_label_per_name\" "
      "linelabelposition=\"placeabove\"><SHIELDSYMBOL type=\"usroad\"/></SIMPLELABELRENDERER>",
      "<VALUEMAPLABELRENDERER lookupfield=\"K\" labelfield=\"NAME\" labelbufferratio=\"2\">"
      "<EXACT value=\"1\"><TEXTSYMBOL/></EXACT><OTHER><TEXTSYMBOL/></OTHER></VALUEMAPLABELRENDERER>",
      "<RASTER_RENDERER><RASTER_EXACT value=\"1\" color=\"1,1,1\" transparency=\"0.5\" label=\"one\"/>"
      "<RASTER_RANGE lower=\"2\" upper=\"3\" color=\"2,2,2\" transparency=\"1\" label=\"l\" equality=\"upper\"/>"
      "<RASTER_OTHER color=\"3,3,3\" label=\"o\"/></RASTER_RENDERER>",
      "<RASTER_RENDERER/>",
  };
  for (const char* xml : renderers) {
    SCOPED_TRACE(xml);
    roundTripRenderer(xml);
  }
  roundTripRenderer(
      "<VALUEMAPRENDERER lookupfield=\"TYPE\"><EXACT value=\"1\"><CHARTSYMBOL>"
      "<CHARTVALUE lookupfield=\"POP\"/></CHARTSYMBOL></EXACT></VALUEMAPRENDERER>",
      "roads");
}

TEST_F(RendererTest, LayerDefinitionHoldsItsRenderer) {
  ParsedXml parsed(
      "<LAYERDEF id=\"1\"><SIMPLERENDERER><SIMPLEFILLSYMBOL color=\"1,1,1\"/></SIMPLERENDERER>"
      "</LAYERDEF>");
  VemRef<CKxlLayerDef> layer(new CKxlLayerDef(&context));
  ASSERT_EQ(layer->read(parsed.root()), 1);
  VemRef<IKxlObject> renderer(layer->getRenderer());
  ASSERT_NE(renderer.get(), nullptr);
  EXPECT_NE(renderer->queryInterface(IID_IKxlSimpleRenderer), nullptr);
  renderer->release();  // the reference the query added
  EXPECT_EQ(writtenKxl(layer.get()),
            "<LAYERDEF id=\"1\">\r\n<SIMPLERENDERER>\r\n<SIMPLEFILLSYMBOL color=\"1,1,1\" />\r\n"
            "</SIMPLERENDERER>\r\n</LAYERDEF>\r\n");
}

}  // namespace
