// The acetate objects: the codes of their required parts, how coordinate texts are read
// in each request version, the choices OBJECT and the virtual forms make among their
// children, and every object written back and read again to the same text.
#include "ElementRoundTrip.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlAcetateGeometry.h"
#include "requestparser/CKxlNorthArrow.h"
#include "requestparser/CKxlObjectElement.h"
#include "requestparser/CKxlScaleBar.h"
#include "requestparser/CKxlText.h"
#include "requestparser/CKxlVirtualAcetate.h"
#include "requestparser/KxlResultCodes.h"

namespace {

class AcetateTest : public ElementRoundTripTest {
 public:
  // The context of a request of `version`.
  const CKxlParseContext* version(const char* text) {
    context.setVersion(CVemUString(text).getTerminatedBuffer(), -1);
    return &context;
  }

  // What a symbol element writes for `xml`, as the objects holding it write it.
  std::string writtenSymbol(const std::string& xml) {
    ParsedXml parsed(xml);
    IKxlSymbol* symbol = nullptr;
    EXPECT_EQ(createSymbolElement(parsed.root(), symbol, &context), 1) << xml;
    VemRef<IKxlSymbol> held(symbol);
    return held ? writtenKxl(held.get()) : std::string();
  }

  // The points of a point collection as "x y" pairs joined by ";".
  static std::string describe(IVemPointCollection* points) {
    std::string text;
    for (int i = 0; points && i < points->getCount(); ++i) {
      double x = 0, y = 0;
      points->getXY(i, x, y);
      if (i) text += ";";
      text += std::to_string(static_cast<int>(x)) + " " + std::to_string(static_cast<int>(y));
    }
    return text;
  }
  static std::string describe(IVemMultiPoint* geometry) {
    VemRef<IVemMultiPoint> held(geometry);
    VemRef<IVemPointCollection> points(held ? held->getPoints() : nullptr);
    return describe(points.get());
  }
  static std::string describe(IVemPolyline* geometry) {
    VemRef<IVemPolyline> held(geometry);
    VemRef<IVemPath> path(held ? held->getPath(0) : nullptr);
    VemRef<IVemPointCollection> points(path ? path->getPoints() : nullptr);
    return describe(points.get());
  }
};

template <class T>
int readAs(const std::string& xml, const CKxlParseContext* context) {
  VemRef<T> element;
  return readElement(xml, context, element);
}

TEST_F(AcetateTest, MissingOrMalformedPartsGiveTheirCodes) {
  struct Case {
    const char* name;
    const char* version;
    const char* xml;
    int (*read)(const std::string&, const CKxlParseContext*);
    int result;
  };
  const Case cases[] = {
      {"point without coords", "1.1", "<POINT><SIMPLEMARKERSYMBOL/></POINT>", readAs<CKxlAcetatePoint>,
       KXL_ACETATE_POINT_COORDNOTFOUND},
      {"point split at the tuple separator", "1.1", "<POINT coords='10;20'><SIMPLEMARKERSYMBOL/></POINT>",
       readAs<CKxlAcetatePoint>, KXL_ACETATE_POINT_COORDINCORRECT},
      {"point without symbol", "1.1", "<POINT coords='10 20'/>", readAs<CKxlAcetatePoint>,
       KXL_ACETATE_POINT_SYMBOLNOTFOUND},
      {"point whose first child is no symbol", "1.1", "<POINT coords='10 20'><COORDSYS id='4326'/></POINT>",
       readAs<CKxlAcetatePoint>, KXL_SYMBOL_UNKNOWN},
      {"point with a failing symbol", "1.1", "<POINT coords='10 20'><TRUETYPEMARKERSYMBOL/></POINT>",
       readAs<CKxlAcetatePoint>, KXL_TRUETYPEMARKERSYMBOL_CHARACTERNOTFOUND},
      {"line without coords", "1.0", "<LINE><SIMPLELINESYMBOL/></LINE>", readAs<CKxlAcetateLine>,
       KXL_ACETATE_LINE_COORDSNOTFOUND},
      {"line of three numbers", "1.0", "<LINE coords='1,2,3'><SIMPLELINESYMBOL/></LINE>", readAs<CKxlAcetateLine>,
       KXL_ACETATE_LINE_NOTALLXYFOUND},
      {"line of one number", "1.0", "<LINE coords='1'><SIMPLELINESYMBOL/></LINE>", readAs<CKxlAcetateLine>,
       KXL_ACETATE_LINE_COORDINCORRECT},
      {"line of a lone separator", "1.0", "<LINE coords=','><SIMPLELINESYMBOL/></LINE>", readAs<CKxlAcetateLine>,
       KXL_ACETATE_LINE_XYNOTFOUND},
      {"1.1 line without coordinate separator", "1.1", "<LINE coords='1;2'><SIMPLELINESYMBOL/></LINE>",
       readAs<CKxlAcetateLine>, KXL_ACETATE_LINE_COORDINCORRECT},
      {"1.1 line of three numbers", "1.1", "<LINE coords='1 2;3'><SIMPLELINESYMBOL/></LINE>", readAs<CKxlAcetateLine>,
       KXL_ACETATE_LINE_NOTALLXYFOUND},
      {"line without symbol", "1.0", "<LINE coords='1,2,3,4'/>", readAs<CKxlAcetateLine>,
       KXL_ACETATE_LINE_SYMBOLNOTFOUND},
      {"polygon without coords", "1.0", "<POLYGON><SIMPLEFILLSYMBOL/></POLYGON>", readAs<CKxlAcetatePolygon>,
       KXL_ACETATE_POLYGON_COORDSNOTFOUND},
      {"polygon without coordinate separator", "1.0", "<POLYGON coords='1'/>", readAs<CKxlAcetatePolygon>,
       KXL_ACETATE_POLYGON_COORDINCORRECT},
      {"polygon of separators only", "1.0", "<POLYGON coords=',,'/>", readAs<CKxlAcetatePolygon>,
       KXL_ACETATE_POLYGON_XYNOTFOUND},
      {"polygon of five numbers", "1.0", "<POLYGON coords='1,2,3,4,5'/>", readAs<CKxlAcetatePolygon>,
       KXL_ACETATE_POLYGON_NOTALLXYFOUND},
      {"polygon without symbol", "1.0", "<POLYGON coords='0,0,1,0,1,1'/>", readAs<CKxlAcetatePolygon>,
       KXL_ACETATE_POLYGON_SYMBOLNOTFOUND},
      {"text without label", "1.1", "<TEXT coords='1 2'><TEXTMARKERSYMBOL/></TEXT>", readAs<CKxlText>,
       KXL_ACETATE_TEXT_LABELNOTFOUND},
      {"text with one number", "1.1", "<TEXT label='a' coords='1'><TEXTMARKERSYMBOL/></TEXT>", readAs<CKxlText>,
       KXL_ACETATE_TEXT_COORDNOTFOUND},
      {"text without TEXTMARKERSYMBOL", "1.1", "<TEXT label='a' coords='1 2'><TEXTSYMBOL/></TEXT>", readAs<CKxlText>,
       KXL_ACETATE_TEXT_TEXTMARKERSYMBOLNOTFOUND},
      {"north arrow without type", "1.1", "<NORTHARROW coords='1 2'/>", readAs<CKxlNorthArrow>,
       KXL_ACETATE_NORTHARROW_TYPENOTFOUND},
      {"north arrow with a type that is no number", "1.1", "<NORTHARROW type='x' coords='1 2'/>",
       readAs<CKxlNorthArrow>, KXL_ACETATE_NORTHARROW_TYPENOTFOUND},
      {"north arrow with one number", "1.1", "<NORTHARROW type='1' coords='1'/>", readAs<CKxlNorthArrow>,
       KXL_ACETATE_NORTHARROW_COORDNOTFOUND},
      {"scale bar without position", "1.1", "<SCALEBAR barwidth='3'/>", readAs<CKxlScaleBar>,
       KXL_ACETATE_SCALEBAR_COORDNOTFOUND},
      {"object without units", "1.1", "<OBJECT><POINT coords='1 2'><SIMPLEMARKERSYMBOL/></POINT></OBJECT>",
       readAs<CKxlObjectElement>, KXL_ACETATE_OBJECT_UNITSNOTFOUND},
      {"object without children", "1.1", "<OBJECT units='pixel'/>", readAs<CKxlObjectElement>,
       KXL_ACETATE_OBJECT_TAGUNKNOWN},
      {"object with only a COORDSYS", "1.1", "<OBJECT units='pixel'><COORDSYS id='4326'/></OBJECT>",
       readAs<CKxlObjectElement>, KXL_ACETATE_OBJECT_TAGUNKNOWN},
      {"object polygon whose coords lack a separator", "1.1",
       "<OBJECT units='pixel'><POLYGON coords='1;2'><RING><COORDS>0 0;1 0;1 1</COORDS></RING></POLYGON>"
       "<SIMPLEFILLSYMBOL/></OBJECT>",
       readAs<CKxlObjectElement>, KXL_ACETATE_POLYGON_COORDINCORRECT},
      {"object child failure passes through", "1.1", "<OBJECT units='pixel'><TEXT coords='1 2'/></OBJECT>",
       readAs<CKxlObjectElement>, KXL_ACETATE_TEXT_LABELNOTFOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.read(c.xml, version(c.version)), c.result);
  }
}

TEST_F(AcetateTest, PointPositionsInEachVersion) {
  struct Case {
    const char* name;
    const char* version;
    const char* attributes;
    const char* point;
  };
  const Case cases[] = {
      {"1.1 blank", "1.1", "coords='10 20'", "10 20"},
      {"1.1 extra numbers ignored", "1.1", "coords='1 2 3'", "1 2"},
      {"1.0 comma", "1.0", "coords='10,20'", "10 20"},
      {"coord when there is no coords", "1.1", "coord='5 6'", "5 6"},
      {"coords wins over coord", "1.1", "coords='1 2' coord='5 6'", "1 2"},
      {"a piece that is no number gives 0", "1.1", "coords='abc 7'", "0 7"},
      {"NaN gives 0", "1.1", "coords='NaN 7'", "0 7"},
      {"infinity gives 0", "1.1", "coords='7 -\u221e'", "7 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CKxlAcetatePoint> point;
    ASSERT_EQ(readElement(std::string("<POINT ") + c.attributes + "><SIMPLEMARKERSYMBOL/></POINT>", version(c.version),
                          point),
              1);
    EXPECT_EQ(describe(point->getGeometry()), c.point);
  }
}

TEST_F(AcetateTest, LinePointsTakeBothSeparatorsAlike) {
  struct Case {
    const char* name;
    const char* version;
    const char* coords;
    const char* path;
  };
  const Case cases[] = {
      {"1.0 four numbers", "1.0", "1,2,3,4", "1 2;3 4"},
      {"1.1 tuples", "1.1", "1 2;3 4", "1 2;3 4"},
      {"1.1 blanks only", "1.1", "1 2 3 4", "1 2;3 4"},
      {"1.1 two blanks", "1.1", "1  2", "1 2"},
      {"NaN and infinity give 0", "1.1", "NaN 2;3 \u221e", "0 2;3 0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CKxlAcetateLine> line;
    ASSERT_EQ(readElement(std::string("<LINE coords='") + c.coords + "'><SIMPLELINESYMBOL/></LINE>", version(c.version),
                          line),
              1);
    EXPECT_EQ(describe(line->getGeometry()), c.path);
  }
}

TEST_F(AcetateTest, ObjectsAreWrittenInTheSystemsForm) {
  version("1.1");
  EXPECT_EQ(roundTrip<CKxlAcetateLine>("<LINE coords='1.5 2;3 4;5 6'><SIMPLELINESYMBOL/></LINE>"),
            "<LINE coords=\"1.5 2;3 4;5 6\" >\r\n" + writtenSymbol("<SIMPLELINESYMBOL/>") + "</LINE>\r\n");
  EXPECT_EQ(roundTrip<CKxlScaleBar>("<SCALEBAR coords='1 2'/>"), "<SCALEBAR coords=\"1 2\" />\r\n");
  EXPECT_EQ(roundTrip<CKxlNorthArrow>("<NORTHARROW type='2' coords='3 4' size='10' antialiasing='TRUE'/>"),
            "<NORTHARROW type=\"2\" coords=\"3 4\" size=\"10\" antialiasing=\"TRUE\" />\r\n");
  version("1.0");
  EXPECT_EQ(roundTrip<CKxlNorthArrow>("<NORTHARROW type='2' coords='3,4'/>"),
            "<NORTHARROW type=\"2\" coords=\"3,4\" />\r\n");
  const std::string text =
      roundTrip<CKxlText>("<TEXT label='a &amp; b' coords='1,2'><OTHER/><textmarkersymbol font='Arial'/></TEXT>");
  EXPECT_EQ(text.rfind("<TEXT coords=\"1,2\" label=\"a &amp; b\">\r\n", 0), 0u) << text;
  EXPECT_NE(text.find("<TEXTMARKERSYMBOL"), std::string::npos) << text;
  EXPECT_EQ(text.substr(text.size() - 9), "</TEXT>\r\n");
}

TEST_F(AcetateTest, EveryObjectKindReadsBackToTheSameText) {
  version("1.1");
  const char* const objects[] = {
      "<OBJECT units='database' lower='1:1000' upper='1:5000' alignment='center'>"
      "<POINT coords='1 2'><SIMPLEMARKERSYMBOL color='255,0,0' width='4'/></POINT></OBJECT>",
      "<OBJECT units='pixel'><LINE coords='1 2;3 4'><SIMPLELINESYMBOL width='2'/></LINE></OBJECT>",
      "<OBJECT units='pixel'><POLYGON coords='0 0;0 10;10 10;0 0'><SIMPLEPOLYGONSYMBOL/></POLYGON></OBJECT>",
      "<OBJECT units='pixel' alignment='top_left'><TEXT label='Hello' coords='5 5'>"
      "<TEXTMARKERSYMBOL fontsize='12'/></TEXT></OBJECT>",
      "<OBJECT units='pixel'><SCALEBAR coords='10 10' font='A&amp;B' fontcolor='1,2,3' distance='2.5' "
      "precision='07' mode='geodesic' overlap='false'/></OBJECT>",
      "<OBJECT units='pixel'><NORTHARROW type='4' coords='20 20' shadow='10,10,10' angle='45.5' "
      "overlap='true'/></OBJECT>",
      "<OBJECT units='database'><COORDSYS id='4326'/><MULTIPOINT><COORDS>1 2;3 4</COORDS></MULTIPOINT>"
      "<SIMPLEMARKERSYMBOL/></OBJECT>",
      "<OBJECT units='database'><SIMPLELINESYMBOL/><POLYLINE><PATH><COORDS>1 2;3 4</COORDS></PATH></POLYLINE>"
      "</OBJECT>",
      "<OBJECT units='database'><POLYGON><RING><COORDS>0 0;0 1;1 1;0 0</COORDS></RING></POLYGON>"
      "<SIMPLEFILLSYMBOL/></OBJECT>",
      "<OBJECT units='database'><ENVELOPE minx='0' miny='0' maxx='5' maxy='5'/><GRADIENTFILLSYMBOL/></OBJECT>",
  };
  for (const char* xml : objects) {
    SCOPED_TRACE(xml);
    roundTrip<CKxlObjectElement>(xml);
  }
}

TEST_F(AcetateTest, ObjectHoldsItsFirstDrawingByKind) {
  struct Case {
    const char* name;
    const char* children;
    long type;
    long answers;  // the interface the object answers
  };
  const Case cases[] = {
      {"point, then a malformed line that is never read",
       "<POINT coords='1 2'><SIMPLEMARKERSYMBOL/></POINT><LINE coords='1'/>", IID_IKxlAcetatePoint,
       IID_IKxlAcetatePoint},
      {"point tag in lower case", "<point coords='1 2'><SIMPLEMARKERSYMBOL/></point>", IID_IKxlAcetatePoint,
       IID_IKxlAcetatePoint},
      {"polygon of rings is the virtual polygon",
       "<POLYGON><RING><COORDS>0 0;0 1;1 1</COORDS></RING></POLYGON><SIMPLEFILLSYMBOL/>", IID_IKxlAcetatePolygon,
       IID_IKxlAcetatePolygon},
      {"envelope", "<SIMPLEPOLYGONSYMBOL/><ENVELOPE minx='0' miny='0' maxx='1' maxy='1'/>", IID_IKxlAcetatePolygon,
       IID_IKxlAcetatePolygon},
      {"text", "<TEXT label='x' coords='1 2'><TEXTMARKERSYMBOL/></TEXT>", IID_IKxlText, IID_IKxlText},
      {"scale bar", "<SCALEBAR coords='1 2'/>", IID_IKxlScaleBar, IID_IKxlScaleBar},
      {"north arrow", "<NORTHARROW type='1' coords='1 2'/>", IID_IKxlNorthArrow, IID_IKxlNorthArrow},
  };
  version("1.1");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CKxlObjectElement> object;
    ASSERT_EQ(readElement(std::string("<OBJECT units='pixel'>") + c.children + "</OBJECT>", &context, object), 1);
    EXPECT_EQ(object->getObjectType(), c.type);
    VemRef<IKxlObject> drawing(object->getObject());
    ASSERT_TRUE(drawing);
    VemRef<IKxlObject> typed = VemRef<IKxlObject>::query(drawing.get(), c.answers);
    EXPECT_TRUE(typed);
  }
}

TEST_F(AcetateTest, MalformedCoordSysAfterTheDrawingFailsWithTheDrawingHeld) {
  version("1.1");
  VemRef<CKxlObjectElement> object;
  EXPECT_EQ(readElement("<OBJECT units='pixel'><POINT coords='1 2'><SIMPLEMARKERSYMBOL/></POINT><COORDSYS/>"
                        "</OBJECT>",
                        &context, object),
            102);
  EXPECT_EQ(object->getObjectType(), IID_IKxlAcetatePoint);
  VemRef<IKxlObject> drawing(object->getObject());
  EXPECT_TRUE(drawing);
}

TEST_F(AcetateTest, VirtualFormsChooseTheirGeometryAndSymbol) {
  struct Case {
    const char* name;
    const char* children;
    int result;
    bool geometry;          // whether getGeometry gives one after a successful read
    const char* symbolTag;  // the symbol held, or null
  };
  version("1.1");
  const Case points[] = {
      {"symbol without MULTIPOINT", "<SIMPLEMARKERSYMBOL/>", 1, false, "SIMPLEMARKERSYMBOL"},
      {"a line symbol is not the point's", "<MULTIPOINT><COORDS>1 2</COORDS></MULTIPOINT><SIMPLELINESYMBOL/>", 58,
       false, nullptr},
      {"broken MULTIPOINT", "<MULTIPOINT><POINT x='1'/></MULTIPOINT><SIMPLEMARKERSYMBOL/>", 44, false, nullptr},
  };
  for (const Case& c : points) {
    SCOPED_TRACE(c.name);
    VemRef<CKxlVirtualAcetatePoint> point;
    EXPECT_EQ(readElement(std::string("<OBJECT>") + c.children + "</OBJECT>", &context, point), c.result);
  }
  const Case lines[] = {
      {"only a fill symbol", "<POLYLINE><PATH><COORDS>1 2;3 4</COORDS></PATH></POLYLINE><SIMPLEFILLSYMBOL/>", 62, false,
       nullptr},
      {"a line symbol after the fill symbol",
       "<POLYLINE><PATH><COORDS>1 2;3 4</COORDS></PATH></POLYLINE><SIMPLEFILLSYMBOL/><SIMPLELINESYMBOL/>", 1, true,
       "SIMPLELINESYMBOL"},
  };
  for (const Case& c : lines) {
    SCOPED_TRACE(c.name);
    VemRef<CKxlVirtualAcetateLine> line;
    ASSERT_EQ(readElement(std::string("<OBJECT>") + c.children + "</OBJECT>", &context, line), c.result);
    if (c.result != 1) continue;
    EXPECT_EQ(describe(line->getGeometry()), "1 2;3 4");
  }
  const Case polygons[] = {
      {"malformed POLYGON still reads", "<POLYGON/><SIMPLEPOLYGONSYMBOL/>", 1, false, "SIMPLEPOLYGONSYMBOL"},
      {"ENVELOPE without maxy", "<ENVELOPE minx='0' miny='0' maxx='1'/><SIMPLEPOLYGONSYMBOL/>", 30, false, nullptr},
      {"a failing symbol gives way to a later one",
       "<POLYGON><RING><COORDS>0 0;0 1;1 1</COORDS></RING></POLYGON><TRUETYPEMARKERSYMBOL/><SIMPLEFILLSYMBOL/>", 1,
       true, "SIMPLEFILLSYMBOL"},
      {"only a failing symbol", "<TRUETYPEMARKERSYMBOL/>", 66, false, nullptr},
      {"an envelope turns into a polygon", "<ENVELOPE minx='0' miny='0' maxx='1' maxy='1'/><SIMPLEFILLSYMBOL/>", 1,
       true, "SIMPLEFILLSYMBOL"},
  };
  for (const Case& c : polygons) {
    SCOPED_TRACE(c.name);
    VemRef<CKxlVirtualAcetatePolygon> polygon;
    ASSERT_EQ(readElement(std::string("<OBJECT>") + c.children + "</OBJECT>", &context, polygon), c.result);
    if (c.result != 1) continue;
    VemRef<IVemPolygon> geometry(polygon->getGeometry());
    EXPECT_EQ(static_cast<bool>(geometry), c.geometry);
    VemRef<IKxlSymbol> symbol(polygon->getSymbol());
    ASSERT_TRUE(symbol);
    EXPECT_EQ(utf8(symbol->getTagName()), c.symbolTag);
    EXPECT_EQ(utf8(polygon->getTagName()), "virtualAcetatePolygon");
  }
}

TEST_F(AcetateTest, VirtualLineWritesItsSymbolBeforeItsGeometry) {
  version("1.1");
  VemRef<CKxlVirtualAcetateLine> line;
  ASSERT_EQ(readElement("<OBJECT><POLYLINE><PATH><COORDS>1 2;3 4</COORDS></PATH></POLYLINE>"
                        "<SIMPLELINESYMBOL/></OBJECT>",
                        &context, line),
            1);
  const std::string text = writtenKxl(line.get());
  EXPECT_LT(text.find("<SIMPLELINESYMBOL"), text.find("<POLYLINE>")) << text;
}

TEST_F(AcetateTest, AttributesKeepTheirKindAndForm) {
  version("1.1");
  VemRef<CKxlNorthArrow> arrow;
  EXPECT_EQ(readElement("<NORTHARROW type='1' coords='1' size='12'/>", &context, arrow),
            KXL_ACETATE_NORTHARROW_COORDNOTFOUND);
  EXPECT_EQ(arrow->getSize()->getLong(), 12);  // read before the position

  ASSERT_EQ(readElement("<NORTHARROW type='1' coords='1 2' antialiasing='TRUE' shadow='1,2'/>", &context, arrow), 1);
  EXPECT_EQ(arrow->getAntialiasing()->getBool(), 1);
  EXPECT_FALSE(arrow->getShadow()->isValid());

  VemRef<CKxlScaleBar> bar;
  EXPECT_EQ(readElement("<SCALEBAR barwidth='3'/>", &context, bar), KXL_ACETATE_SCALEBAR_COORDNOTFOUND);
  for (CKxlValue* value :
       {bar->getBarWidth(), bar->getFontColor(), bar->getFont(), bar->getDistance(), bar->getOverlap(), bar->getMode()})
    EXPECT_FALSE(value->isValid());

  // distance is written in the form of the formatter handed to the writer, precision as read.
  ASSERT_EQ(readElement("<SCALEBAR coords='1 2' distance='1.5' precision='07'/>", &context, bar), 1);
  VemRef<CFormatter> german = formatterFor("de", "DE");
  EXPECT_EQ(writtenKxl(bar.get(), german.get()), "<SCALEBAR coords=\"1 2\" distance=\"1,5\" precision=\"07\" />\r\n");
}

TEST_F(AcetateTest, PointWithoutGeometryWritesError) {
  version("1.1");
  VemRef<CKxlAcetatePoint> point(new CKxlAcetatePoint(&context));
  EXPECT_EQ(writtenKxl(point.get()), "<POINT coords=\"error error\">\r\n</POINT>\r\n");
}

TEST_F(AcetateTest, InterfacesAnswerTheirIdsOnly) {
  version("1.1");
  VemRef<CKxlText> text;
  ASSERT_EQ(readElement("<TEXT label='a' coords='1 2'><TEXTMARKERSYMBOL/></TEXT>", &context, text), 1);
  const long before = text->refCount();
  for (long id : {24L, 9000L, static_cast<long>(IID_IKxlText)}) {
    VemRef<IKxlObject> answer = VemRef<IKxlObject>::query(text.get(), id);
    EXPECT_TRUE(answer) << id;
  }
  EXPECT_EQ(text->queryInterface(IID_IKxlAcetatePoint), nullptr);
  EXPECT_EQ(text->refCount(), before);
  EXPECT_EQ(text->clone(), nullptr);
  VemRef<IKxlTextMarkerSymbol> symbol(text->getSymbol());
  EXPECT_TRUE(symbol);
  EXPECT_EQ(utf8(text->getLabel()->getString()), "a");
}

}  // namespace
