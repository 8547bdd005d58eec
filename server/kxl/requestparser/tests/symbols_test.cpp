// The symbol elements and their factory: tags matched ignoring case, required
// attributes and their codes, field qualifiers, value kinds, output orders, the image
// flag of the raster symbols, and every symbol written back and read again.
#include "SymbolTestSupport.h"
#include "requestparser/CKxlLineFillSymbols.h"
#include "requestparser/CKxlMarkerSymbols.h"
#include "requestparser/CKxlTextSymbols.h"
#include "requestparser/KxlResultCodes.h"

namespace {

class SymbolTest : public SymbolTestBase {
 public:
  std::string roundTripSymbol(const std::string& xml, const char* prefix = "") {
    return roundTrip<IKxlSymbol>(xml, &SymbolTestBase::readSymbol, prefix);
  }
};

TEST_F(SymbolTest, FactoryMatchesTagsIgnoringCase) {
  VemRef<IKxlSymbol> symbol;
  ASSERT_EQ(readSymbol("<simplemarkersymbol type=\"circle\"/>", symbol), 1);
  EXPECT_EQ(symbol->getSymbolType(), IID_IKxlSimpleMarkerSymbol);
  EXPECT_EQ(utf8(symbol->getTagName()), "simplemarkersymbol");
  auto* marker = asInterface<IKxlSimpleMarkerSymbol>(symbol.get(), IID_IKxlSimpleMarkerSymbol);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(utf8Value(marker->getType()), "circle");
  // Written with the class's own tag, not the one the document used.
  EXPECT_EQ(writtenKxl(symbol.get()), "<SIMPLEMARKERSYMBOL type=\"circle\" />\r\n");
  EXPECT_NE(asInterface<IKxlSymbol>(symbol.get(), IID_IKxlSymbol), nullptr);
  EXPECT_EQ(asInterface<IKxlSymbol>(symbol.get(), IID_IKxlTextSymbol), nullptr);
}

TEST_F(SymbolTest, EveryFactoryTagMakesItsClass) {
  struct Case {
    const char* xml;
    long id;
  };
  const Case cases[] = {
      {"<SimpleMarkerSymbol/>", IID_IKxlSimpleMarkerSymbol},
      {"<TRUETYPEMARKERSYMBOL character=\"65\"/>", IID_IKxlTrueTypeMarkerSymbol},
      {"<RASTERMARKERSYMBOL/>", IID_IKxlRasterMarkerSymbol},
      {"<CALLOUTMARKERSYMBOL/>", IID_IKxlCalloutMarkerSymbol},
      {"<SIMPLELINESYMBOL/>", IID_IKxlSimpleLineSymbol},
      {"<HASHLINESYMBOL/>", IID_IKxlHashLineSymbol},
      {"<RASTERSHIELDSYMBOL/>", IID_IKxlRasterShieldSymbol},
      {"<SIMPLEFILLSYMBOL/>", IID_IKxlSimpleFillSymbol},
      {"<SIMPLEPOLYGONSYMBOL/>", IID_IKxlSimplePolygonSymbol},
      {"<RASTERFILLSYMBOL/>", IID_IKxlRasterFillSymbol},
      {"<GRADIENTFILLSYMBOL/>", IID_IKxlGradientFillSymbol},
      {"<TEXTSYMBOL/>", IID_IKxlTextSymbol},
      {"<SHIELDSYMBOL type=\"oval\"/>", IID_IKxlShieldSymbol},
      {"<CHARTSYMBOL><CHARTVALUE value=\"1\"/></CHARTSYMBOL>", IID_IKxlChartSymbol},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    VemRef<IKxlSymbol> symbol;
    ASSERT_EQ(readSymbol(c.xml, symbol), 1);
    EXPECT_EQ(symbol->getSymbolType(), c.id);
    EXPECT_NE(asInterface<IKxlSymbol>(symbol.get(), c.id), nullptr);
  }
}

TEST_F(SymbolTest, UnknownTagsGive76AndLeaveTheOutArgumentAlone) {
  for (const char* xml : {"<TEXTMARKERSYMBOL/>", "<CHARTVALUE value=\"1\"/>", "<SIMPLERENDERER/>", "<SYMBOL/>"}) {
    SCOPED_TRACE(xml);
    ParsedXml parsed(xml);
    VemRef<CKxlSimpleFillSymbol> sentinel(new CKxlSimpleFillSymbol(&context));
    IKxlSymbol* out = sentinel.get();
    EXPECT_EQ(createSymbolElement(parsed.root(), out, CVemUString("T"), &context), KXL_SYMBOL_UNKNOWN);
    EXPECT_EQ(out, sentinel.get());
    EXPECT_EQ(createSymbolElement(parsed.root(), out, &context), KXL_SYMBOL_UNKNOWN);
    EXPECT_EQ(out, sentinel.get());
    EXPECT_EQ(sentinel->refCount(), 1);
  }
}

TEST_F(SymbolTest, RequiredAttributesGiveTheirCodes) {
  struct Case {
    const char* name;
    const char* xml;
    int result;
  };
  const Case cases[] = {
      {"simple marker needs nothing", "<SIMPLEMARKERSYMBOL/>", KXL_SUCCESS},
      {"true type without character or field", "<TRUETYPEMARKERSYMBOL font=\"Arial\"/>",
       KXL_TRUETYPEMARKERSYMBOL_CHARACTERNOTFOUND},
      {"true type with a character that is no number", "<TRUETYPEMARKERSYMBOL character=\"A\"/>",
       KXL_TRUETYPEMARKERSYMBOL_CHARACTERNOTFOUND},
      {"true type with an empty field", "<TRUETYPEMARKERSYMBOL characterfield=\"\"/>",
       KXL_TRUETYPEMARKERSYMBOL_CHARACTERNOTFOUND},
      {"true type with a character", "<TRUETYPEMARKERSYMBOL character=\"65\"/>", KXL_SUCCESS},
      {"true type with a field only", "<TRUETYPEMARKERSYMBOL characterfield=\"CODE\"/>", KXL_SUCCESS},
      {"raster marker needs no url", "<RASTERMARKERSYMBOL/>", KXL_SUCCESS},
      {"callout needs nothing", "<CALLOUTMARKERSYMBOL/>", KXL_SUCCESS},
      {"simple line needs nothing", "<SIMPLELINESYMBOL/>", KXL_SUCCESS},
      {"hash line needs nothing", "<HASHLINESYMBOL/>", KXL_SUCCESS},
      {"raster shield needs no url", "<RASTERSHIELDSYMBOL/>", KXL_SUCCESS},
      {"simple fill needs nothing", "<SIMPLEFILLSYMBOL/>", KXL_SUCCESS},
      {"simple polygon needs nothing", "<SIMPLEPOLYGONSYMBOL/>", KXL_SUCCESS},
      {"raster fill needs no url", "<RASTERFILLSYMBOL/>", KXL_SUCCESS},
      {"gradient fill needs nothing", "<GRADIENTFILLSYMBOL/>", KXL_SUCCESS},
      {"text needs nothing", "<TEXTSYMBOL/>", KXL_SUCCESS},
      {"shield without type", "<SHIELDSYMBOL font=\"Arial\"/>", KXL_SHIELDSYMBOL_TYPENOTFOUND},
      {"shield with an empty type", "<SHIELDSYMBOL type=\"\"/>", KXL_SHIELDSYMBOL_TYPENOTFOUND},
      {"shield with a type", "<SHIELDSYMBOL type=\"interstate\"/>", KXL_SUCCESS},
      {"chart without chart value", "<CHARTSYMBOL size=\"4\"/>", KXL_CHARTSYMBOL_CHARTVALUENOTFOUND},
      {"chart values must be in capitals", "<CHARTSYMBOL><chartvalue value=\"1\"/></CHARTSYMBOL>",
       KXL_CHARTSYMBOL_CHARTVALUENOTFOUND},
      {"chart value without value or field", "<CHARTSYMBOL><CHARTVALUE label=\"a\"/></CHARTSYMBOL>",
       KXL_CHARTVALUE_LOOKUPFIELDNOTFOUND},
      {"chart value with a field", "<CHARTSYMBOL><CHARTVALUE lookupfield=\"POP\"/></CHARTSYMBOL>", KXL_SUCCESS},
      {"chart value found deeper down", "<CHARTSYMBOL><G><CHARTVALUE value=\"2\"/></G></CHARTSYMBOL>", KXL_SUCCESS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<IKxlSymbol> symbol;
    EXPECT_EQ(readSymbol(c.xml, symbol), c.result);
    // A failed read hands out nothing.
    EXPECT_EQ(symbol.get() != nullptr, c.result == 1);
  }
}

TEST_F(SymbolTest, FailedRequiredAttributeStopsReading) {
  ParsedXml parsed("<TRUETYPEMARKERSYMBOL font=\"Arial\"/>");
  VemRef<CKxlTrueTypeMarkerSymbol> symbol(new CKxlTrueTypeMarkerSymbol(CVemUString(), &context));
  EXPECT_EQ(symbol->read(parsed.root()), KXL_TRUETYPEMARKERSYMBOL_CHARACTERNOTFOUND);
  EXPECT_FALSE(symbol->getFont()->isValid());
  ParsedXml shield("<SHIELDSYMBOL font=\"Arial\"/>");
  VemRef<CKxlShieldSymbol> shieldSymbol(new CKxlShieldSymbol(&context));
  EXPECT_EQ(shieldSymbol->read(shield.root()), KXL_SHIELDSYMBOL_TYPENOTFOUND);
  EXPECT_FALSE(shieldSymbol->getFont()->isValid());
}

TEST_F(SymbolTest, ChartKeepsTheValuesReadBeforeAFailingOne) {
  ParsedXml parsed(
      "<CHARTSYMBOL><CHARTVALUE value=\"1\"/><CHARTVALUE label=\"b\"/><CHARTVALUE value=\"3\"/></CHARTSYMBOL>");
  VemRef<CKxlChartSymbol> chart(new CKxlChartSymbol(CVemUString(), &context));
  EXPECT_EQ(chart->read(parsed.root()), KXL_CHARTVALUE_LOOKUPFIELDNOTFOUND);
  VemRef<CVemObjectList> values(chart->getChartValues());
  EXPECT_EQ(values->getCount(), 1);
  // The list is shared: a second call hands out the same list with one more reference.
  VemRef<CVemObjectList> again(chart->getChartValues());
  EXPECT_EQ(again.get(), values.get());
}

TEST_F(SymbolTest, FieldQualifierQualifiesFieldNamesAndUnqualifyRemovesIt) {
  VemRef<IKxlSymbol> symbol;
  ASSERT_EQ(readSymbol("<TRUETYPEMARKERSYMBOL characterfield=\"CODE\" anglefield=\"S.ANGLE\"/>", symbol, "T"), 1);
  auto* trueType = asInterface<IKxlTrueTypeMarkerSymbol>(symbol.get(), IID_IKxlTrueTypeMarkerSymbol);
  ASSERT_NE(trueType, nullptr);
  EXPECT_EQ(utf8Value(trueType->getCharacterField()), "T.CODE");
  EXPECT_EQ(utf8Value(trueType->getAngleField()), "S.ANGLE");  // already qualified: kept
  symbol->unqualifyFieldNames();
  EXPECT_EQ(utf8Value(trueType->getCharacterField()), "CODE");
  EXPECT_EQ(utf8Value(trueType->getAngleField()), "ANGLE");

  VemRef<IKxlSymbol> plain;
  ASSERT_EQ(readSymbol("<TRUETYPEMARKERSYMBOL characterfield=\"CODE\"/>", plain), 1);
  EXPECT_EQ(
      utf8Value(asInterface<IKxlTrueTypeMarkerSymbol>(plain.get(), IID_IKxlTrueTypeMarkerSymbol)->getCharacterField()),
      "CODE");

  VemRef<IKxlSymbol> chart;
  ASSERT_EQ(readSymbol("<CHARTSYMBOL sizefield=\"SIZE\"><CHARTVALUE lookupfield=\"POP\"/>"
                       "<CHARTVALUE lookupfield=\"AREA\"/></CHARTSYMBOL>",
                       chart, "T"),
            1);
  auto* chartSymbol = asInterface<IKxlChartSymbol>(chart.get(), IID_IKxlChartSymbol);
  VemRef<CVemObjectList> values(chartSymbol->getChartValues());
  ASSERT_EQ(values->getCount(), 2);
  auto lookup = [&](int i) {
    VemRef<IVemObject> value(values->getAt(i));
    return utf8Value(static_cast<IKxlChartValue*>(static_cast<IKxlObject*>(value.get()))->getLookupField());
  };
  EXPECT_EQ(lookup(0), "T.POP");
  EXPECT_EQ(lookup(1), "T.AREA");
  EXPECT_EQ(utf8Value(chartSymbol->getSizeField()), "SIZE");
  chart->unqualifyFieldNames();
  EXPECT_EQ(lookup(0), "POP");
  EXPECT_EQ(lookup(1), "AREA");
  EXPECT_EQ(utf8Value(chartSymbol->getSizeField()), "SIZE");
}

TEST_F(SymbolTest, UnqualifyChangesNothingInSymbolsWithoutFields) {
  VemRef<IKxlSymbol> symbol;
  ASSERT_EQ(readSymbol("<TEXTSYMBOL font=\"a.b\" printmode=\"x.y\"/>", symbol, "T"), 1);
  const std::string before = writtenKxl(symbol.get());
  symbol->unqualifyFieldNames();
  EXPECT_EQ(writtenKxl(symbol.get()), before);
}

TEST_F(SymbolTest, ValueKindsReadAndWriteBack) {
  VemRef<IKxlSymbol> symbol;
  ASSERT_EQ(readSymbol("<SIMPLEMARKERSYMBOL antialiasing=\"TRUE\" overlap=\"yes\" usecentroid=\"false\" "
                       "color=\"300,0,0\" shadow=\"1,2\" glowing=\"255,0,0,7\" width=\" 12 \"/>",
                       symbol),
            1);
  auto* marker = asInterface<IKxlSimpleMarkerSymbol>(symbol.get(), IID_IKxlSimpleMarkerSymbol);
  ASSERT_TRUE(marker->getAntialiasing()->isValid());
  EXPECT_EQ(marker->getAntialiasing()->getBool(), 1);
  EXPECT_FALSE(marker->getOverlap()->isValid());
  EXPECT_EQ(marker->getUseCentroid()->getBool(), 0);
  uint8_t r = 0, g = 1, b = 1;
  marker->getColor()->getColor(r, g, b);
  EXPECT_EQ(r, 44);
  EXPECT_EQ(g, 0);
  EXPECT_EQ(b, 0);
  EXPECT_FALSE(marker->getShadow()->isValid());
  marker->getGlowing()->getColor(r, g, b);
  EXPECT_EQ(r, 255);
  EXPECT_EQ(marker->getWidth()->getLong(), 12);
  EXPECT_EQ(writtenKxl(symbol.get()),
            "<SIMPLEMARKERSYMBOL type=\"\" color=\"300,0,0\" antialiasing=\"TRUE\" width=\"12\" "
            "glowing=\"255,0,0,7\" usecentroid=\"false\" />\r\n");
}

TEST_F(SymbolTest, DoublesAreWrittenWithTheFormatterGiven) {
  VemRef<IKxlSymbol> symbol;
  ASSERT_EQ(readSymbol("<SIMPLEFILLSYMBOL transparency=\"0.5\" interval=\"4\"/>", symbol), 1);
  VemRef<CFormatter> german = formatterFor("de", "DE");
  EXPECT_EQ(writtenKxl(symbol.get(), german.get()), "<SIMPLEFILLSYMBOL transparency=\"0,5\" interval=\"4\" />\r\n");
}

TEST_F(SymbolTest, OutputOrdersAndEnds) {
  struct Case {
    const char* name;
    const char* xml;
    const char* written;
  };
  const Case cases[] = {
      {"empty simple marker writes an empty type", "<SIMPLEMARKERSYMBOL/>", "<SIMPLEMARKERSYMBOL type=\"\" />\r\n"},
      {"empty simple fill", "<SIMPLEFILLSYMBOL/>", "<SIMPLEFILLSYMBOL />\r\n"},
      {"empty gradient ends without a blank", "<GRADIENTFILLSYMBOL/>", "<GRADIENTFILLSYMBOL/>\r\n"},
      {"gradient", "<GRADIENTFILLSYMBOL type=\"vertical\" startcolor=\"1,2,3\" finishcolor=\"4,5,6\"/>",
       "<GRADIENTFILLSYMBOL startcolor=\"1,2,3\" finishcolor=\"4,5,6\" type=\"vertical\"/>\r\n"},
      {"simple line writes type after overlap",
       "<SIMPLELINESYMBOL type=\"dash\" width=\"3\" overlap=\"false\" color=\"1,1,1\"/>",
       "<SIMPLELINESYMBOL color=\"1,1,1\" width=\"3\" overlap=\"false\" type=\"dash\" />\r\n"},
      {"raster fill writes an empty url first", "<RASTERFILLSYMBOL overlap=\"true\"/>",
       "<RASTERFILLSYMBOL url=\"\" overlap=\"true\" />\r\n"},
      {"polygon keeps the integer text as read", "<SIMPLEPOLYGONSYMBOL boundary=\"false\" boundarywidth=\"2.7\"/>",
       "<SIMPLEPOLYGONSYMBOL boundarywidth=\"2.7\" boundary=\"false\" />\r\n"},
      {"shield writes type first and no antialiasing",
       "<SHIELDSYMBOL antialiasing=\"true\" fontsize=\"9\" type=\"interstate\"/>",
       "<SHIELDSYMBOL type=\"interstate\" fontsize=\"9\" />\r\n"},
      {"true type writes its character first and the font escaped",
       "<TRUETYPEMARKERSYMBOL font=\"A&amp;B\" character=\"65\"/>",
       "<TRUETYPEMARKERSYMBOL character=\"65\" font=\"A&amp;B\" />\r\n"},
      {"chart writes width as read and its values between its tags",
       "<CHARTSYMBOL width=\"1.50\" mode=\"pie\"><CHARTVALUE color=\"1,2,3\" value=\"5\"/></CHARTSYMBOL>",
       "<CHARTSYMBOL mode=\"pie\" width=\"1.50\">\r\n<CHARTVALUE value=\"5\" color=\"1,2,3\" />\r\n"
       "</CHARTSYMBOL>\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<IKxlSymbol> symbol;
    ASSERT_EQ(readSymbol(c.xml, symbol), 1);
    EXPECT_EQ(writtenKxl(symbol.get()), c.written);
  }
}

TEST_F(SymbolTest, TextSymbolWritesItsFontEscapedAndGivesItAsRead) {
  VemRef<IKxlSymbol> symbol;
  ASSERT_EQ(
      readSymbol("<TEXTSYMBOL font=\"Tom &amp; &quot;Jerry&quot;\" glowing=\"1,1,1\" outline=\"2,2,2\"/>", symbol), 1);
  auto* text = asInterface<IKxlTextSymbol>(symbol.get(), IID_IKxlTextSymbol);
  EXPECT_EQ(utf8Value(text->getFont()), "Tom & \"Jerry\"");
  EXPECT_EQ(utf8Value(text->getGlowing()), "1,1,1");
  EXPECT_EQ(utf8Value(text->getOutline()), "2,2,2");
  const std::string written = writtenKxl(symbol.get());
  EXPECT_NE(written.find("font=\"Tom &amp; &quot;Jerry&quot;\""), std::string::npos) << written;
  EXPECT_TRUE(xmllintAccepts(written)) << written;
}

TEST_F(SymbolTest, RasterSymbolsWriteTheImageOnlyWithTheFlag) {
  struct Case {
    const char* xml;
    const char* withImage;
    const char* withoutImage;
  };
  const Case cases[] = {
      {"<RASTERMARKERSYMBOL image=\"c:/p.png\" size=\"16,16\"/>",
       "<RASTERMARKERSYMBOL url=\"\" image=\"c:/p.png\" size=\"16,16\" />\r\n",
       "<RASTERMARKERSYMBOL url=\"\" size=\"16,16\" />\r\n"},
      {"<RASTERFILLSYMBOL url=\"http://h/p.png\" image=\"p.png\"/>",
       "<RASTERFILLSYMBOL url=\"http://h/p.png\" image=\"p.png\" />\r\n",
       "<RASTERFILLSYMBOL url=\"http://h/p.png\" />\r\n"},
      {"<RASTERSHIELDSYMBOL image=\"s.png\" font=\"Arial\"/>",
       "<RASTERSHIELDSYMBOL url=\"\" image=\"s.png\" font=\"Arial\" />\r\n",
       "<RASTERSHIELDSYMBOL url=\"\" font=\"Arial\" />\r\n"},
      // Other symbols ignore the flag.
      {"<TEXTSYMBOL font=\"Arial\"/>", "<TEXTSYMBOL font=\"Arial\" />\r\n", "<TEXTSYMBOL font=\"Arial\" />\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    VemRef<IKxlSymbol> symbol;
    ASSERT_EQ(readSymbol(c.xml, symbol), 1);
    EXPECT_EQ(writtenKxl(symbol.get()), c.withImage);
    CVemUString with, without;
    symbol->toString2(with, 1, nullptr);
    symbol->toString2(without, 0, nullptr);
    EXPECT_EQ(utf8(with), c.withImage);
    EXPECT_EQ(utf8(without), c.withoutImage);
  }
}

TEST_F(SymbolTest, RasterMarkerSizeNeedsTwoNumbers) {
  VemRef<IKxlSymbol> symbol;
  ASSERT_EQ(readSymbol("<RASTERMARKERSYMBOL size=\"16\" hotspot=\"3,4\"/>", symbol), 1);
  auto* raster = asInterface<IKxlRasterMarkerSymbol>(symbol.get(), IID_IKxlRasterMarkerSymbol);
  EXPECT_FALSE(raster->getSize()->isValid());
  double x = 0, y = 0;
  raster->getHotspot()->getPair(x, y);
  EXPECT_EQ(x, 3);
  EXPECT_EQ(y, 4);
}

TEST_F(SymbolTest, EverySymbolWrittenBackReadsToTheSameText) {
  const char* const symbols[] = {
      "<SIMPLEMARKERSYMBOL type=\"star\" color=\"1,2,3\" transparency=\"0.25\" antialiasing=\"true\" width=\"8\" "
      "shadow=\"0,0,0\" overlap=\"false\" glowing=\"4,4,4\" outline=\"5,5,5\" blockout=\"6,6,6\" "
      "usecentroid=\"true\"/>",
      "<TRUETYPEMARKERSYMBOL character=\"65\" characterfield=\"CODE\" font=\"A&amp;B\" fontcolor=\"1,2,3\" "
      "outline=\"1,1,1\" blockout=\"2,2,2\" glowing=\"3,3,3\" transparency=\"0.5\" antialiasing=\"TRUE\" "
      "shadow=\"4,4,4\" fontstyle=\"bold\" fontsize=\"12\" angle=\"45.5\" anglefield=\"ANG\" overlap=\"true\" "
      "usecentroid=\"false\" rotatemethod=\"ARITHMETIC\" hotspot=\"1,2\"/>",
      "<RASTERMARKERSYMBOL url=\"http://h/a.png\" image=\"a.png\" antialiasing=\"true\" transparency=\"1\" "
      "overlap=\"false\" size=\"16,16\" hotspot=\"8,8\" shadow=\"1,1,1\" usecentroid=\"true\"/>",
      "<CALLOUTMARKERSYMBOL fontcolor=\"1,1,1\" backcolor=\"2,2,2\" boundarycolor=\"3,3,3\" transparency=\"0.1\" "
      "shadow=\"4,4,4\" font=\"Arial\" fontstyle=\"italic\" interval=\"2\" fontsize=\"10\" antialiasing=\"false\" "
      "outline=\"5,5,5\" glowing=\"6,6,6\"/>",
      "<SIMPLELINESYMBOL width=\"2\" color=\"1,1,1\" transparency=\"0.3\" antialiasing=\"true\" overlap=\"true\" "
      "type=\"dash_dot\" captype=\"round\" jointype=\"bevel\"/>",
      "<HASHLINESYMBOL color=\"1,1,1\" antialiasing=\"true\" transparency=\"0.3\" interval=\"8\" width=\"6\" "
      "overlap=\"false\" linethickness=\"1\" tickthickness=\"2\" type=\"foreground\"/>",
      "<RASTERSHIELDSYMBOL url=\"u\" image=\"i\" shadow=\"1,1,1\" font=\"Arial\" fontsize=\"8\" fontstyle=\"bold\" "
      "fontcolor=\"2,2,2\" transparency=\"0.5\" antialiasing=\"true\" textposition=\"3,4\" labelmode=\"full\" "
      "printmode=\"allupper\"/>",
      "<SIMPLEFILLSYMBOL color=\"1,1,1\" transparency=\"0.5\" antialiasing=\"true\" type=\"cross\" interval=\"4\" "
      "overlap=\"true\"/>",
      "<SIMPLEPOLYGONSYMBOL fillcolor=\"1,1,1\" filltype=\"gray\" fillinterval=\"3\" filltransparency=\"0.5\" "
      "boundarywidth=\"2\" boundarycolor=\"2,2,2\" boundarytype=\"dot\" boundarycaptype=\"butt\" "
      "boundaryjointype=\"miter\" boundarytransparency=\"0.75\" boundary=\"true\" transparency=\"1\" "
      "antialiasing=\"false\" overlap=\"true\"/>",
      "<RASTERFILLSYMBOL url=\"u\" image=\"i\" antialiasing=\"true\" transparency=\"0.5\" overlap=\"false\"/>",
      "<GRADIENTFILLSYMBOL type=\"fdiagonal\" startcolor=\"1,1,1\" finishcolor=\"2,2,2\" transparency=\"0.5\" "
      "antialiasing=\"true\" overlap=\"false\"/>",
      "<TEXTSYMBOL fontcolor=\"1,1,1\" blockout=\"2,2,2\" outline=\"3,3,3\" glowing=\"4,4,4\" transparency=\"0.5\" "
      "antialiasing=\"true\" shadow=\"5,5,5\" font=\"&lt;Sans&gt;\" fontstyle=\"regular\" interval=\"1\" "
      "fontsize=\"11\" printmode=\"titlecaps\"/>",
      "<SHIELDSYMBOL type=\"usroad\" shadow=\"1,1,1\" font=\"Arial\" fontsize=\"9\" fontstyle=\"bold\" "
      "fontcolor=\"2,2,2\" labelmode=\"numericonly\" minsize=\"3\" antialiasing=\"true\" bordercolor=\"3,3,3\" "
      "topcolor=\"4,4,4\" middlecolor=\"5,5,5\" bottomcolor=\"6,6,6\" transparency=\"0.5\"/>",
      "<CHARTSYMBOL outline=\"1,1,1\" transparency=\"0.5\" antialiasing=\"true\" shadow=\"2,2,2\" mode=\"bar\" "
      "minsize=\"1\" minvalue=\"0\" maxsize=\"20\" maxvalue=\"1000\" size=\"10\" sizefield=\"S\" width=\"4\">"
      "<CHARTVALUE lower=\"1\" upper=\"9\" value=\"5\" lookupfield=\"POP\" label=\"A &amp; B\" color=\"3,3,3\"/>"
      "<CHARTVALUE lookupfield=\"AREA\"/></CHARTSYMBOL>",
  };
  for (const char* xml : symbols) {
    SCOPED_TRACE(xml);
    const std::string written = roundTripSymbol(xml);
    // Every attribute of the input is written back (SHIELDSYMBOL leaves out antialiasing).
    const std::string input(xml);
    size_t attributes = 0;
    for (size_t at = input.find("=\""); at != std::string::npos; at = input.find("=\"", at + 1)) ++attributes;
    size_t writtenAttributes = 0;
    for (size_t at = written.find("=\""); at != std::string::npos; at = written.find("=\"", at + 1))
      ++writtenAttributes;
    EXPECT_EQ(writtenAttributes + (input.rfind("<SHIELDSYMBOL", 0) == 0 ? 1 : 0), attributes) << written;
  }
  // Read with a qualifier, the qualified names are written and kept when read again.
  roundTripSymbol("<TRUETYPEMARKERSYMBOL characterfield=\"CODE\"/>", "T");
}

TEST_F(SymbolTest, TextMarkerSymbolReadsAndWritesInItsTableOrder) {
  const char* xml =
      "<TEXTMARKERSYMBOL angle=\"30\" valignment=\"top\" halignment=\"left\" printmode=\"none\" overlap=\"true\" "
      "fontsize=\"10\" interval=\"1\" fontstyle=\"bold\" font=\"Arial\" shadow=\"1,1,1\" antialiasing=\"true\" "
      "transparency=\"0.5\" glowing=\"2,2,2\" outline=\"3,3,3\" blockout=\"4,4,4\" fontcolor=\"5,5,5\"/>";
  ParsedXml parsed(xml);
  VemRef<CKxlTextMarkerSymbol> symbol(new CKxlTextMarkerSymbol(&context));
  ASSERT_EQ(symbol->read(parsed.root()), 1);
  const std::string written = writtenKxl(symbol.get());
  EXPECT_EQ(written,
            "<TEXTMARKERSYMBOL fontcolor=\"5,5,5\" blockout=\"4,4,4\" outline=\"3,3,3\" glowing=\"2,2,2\" "
            "transparency=\"0.5\" antialiasing=\"true\" shadow=\"1,1,1\" font=\"Arial\" fontstyle=\"bold\" "
            "interval=\"1\" fontsize=\"10\" overlap=\"true\" printmode=\"none\" halignment=\"left\" "
            "valignment=\"top\" angle=\"30\" />\r\n");
  EXPECT_EQ(symbol->getSymbolType(), IID_IKxlTextMarkerSymbol);
  EXPECT_EQ(utf8Value(symbol->getHAlignment()), "left");
}

}  // namespace
