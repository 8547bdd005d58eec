// The geometry elements: COORDS text in each request version's separators, POINT
// elements, ring orientation and holes, the codes of unreadable geometries, and every
// geometry written back and read again to the same text.
#include <string>
#include <utility>
#include <vector>

#include "ElementRoundTrip.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlGeometryElement.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

namespace {

using Points = std::vector<std::pair<double, double>>;

Points pointsOf(IVemPointCollection* points) {
  Points out;
  for (int i = 0; points && i < points->getCount(); ++i) {
    double x = 0, y = 0;
    points->getXY(i, x, y);
    out.emplace_back(x, y);
  }
  return out;
}

class GeometryElementTest : public ElementRoundTripTest {
 public:
  void SetUp() override { context.setVersion(u"1.1", -1); }

  // The points of the multipoint read from `xml`, or the read's failure code.
  int readMultiPoint(const std::string& xml, const CKxlParseContext& ctx, Points& points) {
    VemRef<CKxlMultiPointElement> element;
    int result = readElement(xml, &ctx, element);
    if (result != KXL_SUCCESS) return result;
    VemRef<IVemGeometry> geometry(element->getGeometry());
    auto multiPoint = VemRef<IVemMultiPoint>::query(geometry.get(), IID_IVemMultiPoint);
    if (!multiPoint) return -1;
    VemRef<IVemPointCollection> collection(multiPoint->getPoints());
    points = pointsOf(collection.get());
    return result;
  }
};

TEST_F(GeometryElementTest, CoordsFollowTheRequestVersionsSeparators) {
  CKxlParseContext oldRequest(english.get());
  oldRequest.setVersion(u"1.0", -1);
  struct Case {
    const char* name;
    const CKxlParseContext* ctx;
    const char* coords;
    int result;
    Points points;
  };
  const Case cases[] = {
      {"version 1.1", &context, "1 2;3 4", 1, {{1, 2}, {3, 4}}},
      {"version 1.0", &oldRequest, "1,2,3,4", 1, {{1, 2}, {3, 4}}},
      {"odd last piece dropped", &context, "1 2 3", 1, {{1, 2}}},
      {"runs, leading and trailing separators", &context, " ;1  2;;; 3 4; ", 1, {{1, 2}, {3, 4}}},
      {"decimals", &context, "1.5 -2.25", 1, {{1.5, -2.25}}},
      {"separators only", &context, " ; ;", KXL_MULTIPOINT_INCORRECT, {}},
      {"one number only", &context, "7", KXL_MULTIPOINT_INCORRECT, {}},
      {"empty COORDS", &context, "", KXL_MULTIPOINT_INCORRECT, {}},
      {"a piece that is no number", &context, "1 2;x 4", KXL_MULTIPOINT_INCORRECT, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Points points;
    const std::string xml = std::string("<MULTIPOINT><COORDS>") + c.coords + "</COORDS></MULTIPOINT>";
    EXPECT_EQ(readMultiPoint(xml, *c.ctx, points), c.result);
    if (c.result == KXL_SUCCESS) {
      EXPECT_EQ(points, c.points);
    }
  }
}

TEST_F(GeometryElementTest, CoordsRefuseNumbersThatAreNotFinite) {
  struct Case {
    const char* name;
    const char* coords;
  };
  const Case cases[] = {
      {"NaN x", "NaN 0;1 1"},
      {"infinite y", "1 1;2 \u221e"},
      {"negative infinity", "-\u221e 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Points points;
    const std::string xml = std::string("<MULTIPOINT><COORDS>") + c.coords + "</COORDS></MULTIPOINT>";
    EXPECT_EQ(readMultiPoint(xml, context, points), KXL_MULTIPOINT_INCORRECT);
  }
}

TEST_F(GeometryElementTest, CoordsTextIsGatheredFromAllNodesBelowIt) {
  Points points;
  EXPECT_EQ(readMultiPoint("<MULTIPOINT><COORDS>1 <![CDATA[2;3]]><!-- 9 9 --><B> 4<?pi 8?>;5</B> 6</COORDS>"
                           "</MULTIPOINT>",
                           context, points),
            1);
  EXPECT_EQ(points, (Points{{1, 2}, {3, 4}, {5, 6}}));
}

// Elements nested far deeper than any request needs, inside COORDS, are read without
// exhausting the stack.
TEST_F(GeometryElementTest, DeeplyNestedElementsInsideCoordsAreRead) {
  const int depth = 300000;
  std::string xml = "<MULTIPOINT><COORDS>1 2;";
  for (int i = 0; i < depth; ++i) xml += "<A>";
  xml += "3 4";
  for (int i = 0; i < depth; ++i) xml += "</A>";
  xml += "</COORDS></MULTIPOINT>";
  Points points;
  EXPECT_EQ(readMultiPoint(xml, context, points), KXL_SUCCESS);
  EXPECT_EQ(points, (Points{{1, 2}, {3, 4}}));
}

// A PATH nested in a PATH is a path of its own whose points are not also counted in the
// path around it, so that nesting cannot multiply the points a request gives.
TEST_F(GeometryElementTest, NestedPathsKeepTheirOwnPoints) {
  auto readPaths = [&](const std::string& xml, std::vector<Points>& paths) {
    VemRef<CKxlPolylineElement> element;
    const int result = readElement(xml, &context, element);
    if (result != KXL_SUCCESS) return result;
    VemRef<IVemGeometry> geometry(element->getGeometry());
    auto polyline = VemRef<IVemPolyline>::query(geometry.get(), IID_IVemPolyline);
    if (!polyline) return -1;
    VemRef<IVemPathCollection> collection(polyline->getPaths());
    for (int i = 0; collection && i < collection->getCount(); ++i) {
      VemRef<IVemPath> path(collection->get(i));
      VemRef<IVemPointCollection> points(path ? path->getPoints() : nullptr);
      paths.push_back(pointsOf(points.get()));
    }
    return result;
  };
  std::vector<Points> paths;
  ASSERT_EQ(readPaths("<POLYLINE><PATH><POINT x='1' y='2'/><G><POINT x='3' y='4'/></G>"
                      "<PATH><POINT x='5' y='6'/></PATH><POINT x='7' y='8'/></PATH></POLYLINE>",
                      paths),
            1);
  EXPECT_EQ(paths, (std::vector<Points>{{{1, 2}, {3, 4}, {7, 8}}, {{5, 6}}}));

  // Paths nested 2000 deep, one point each: 2000 points in all, not one per path and
  // enclosing path.
  const int depth = 2000;
  std::string xml = "<POLYLINE>";
  for (int i = 0; i < depth; ++i) xml += "<PATH><POINT x='" + std::to_string(i) + "' y='0'/>";
  for (int i = 0; i < depth; ++i) xml += "</PATH>";
  xml += "</POLYLINE>";
  paths.clear();
  ASSERT_EQ(readPaths(xml, paths), 1);
  ASSERT_EQ(paths.size(), static_cast<size_t>(depth));
  size_t total = 0;
  for (const Points& path : paths) total += path.size();
  EXPECT_EQ(total, static_cast<size_t>(depth));
}

TEST_F(GeometryElementTest, SeparatorsOfTheEnvironmentWin) {
  CKxlParseContext custom(english.get());
  custom.setVersion(u"1.1", -1);
  custom.setCoordSeparator(u'|');
  custom.setTupleSeparator(u'#');
  Points points;
  EXPECT_EQ(readMultiPoint("<MULTIPOINT><COORDS>1|2#3|4</COORDS></MULTIPOINT>", custom, points), KXL_SUCCESS);
  EXPECT_EQ(points, (Points{{1, 2}, {3, 4}}));
}

TEST_F(GeometryElementTest, PointElementsNeedBothCoordinates) {
  struct Case {
    const char* name;
    const char* xml;
    int result;
    Points points;
  };
  const Case cases[] = {
      {"points at any depth",
       "<MULTIPOINT><POINT x='1' y='2'/><G><POINT x='3' y='4'/></G></MULTIPOINT>",
       1,
       {{1, 2}, {3, 4}}},
      {"points in document order, their tag in capitals only",
       "<MULTIPOINT><G><POINT x='1' y='1'/><H><POINT x='2' y='2'/></H></G><point x='9' y='9'/><POINT x='3' "
       "y='3'/></MULTIPOINT>",
       1,
       {{1, 1}, {2, 2}, {3, 3}}},
      {"point without y", "<MULTIPOINT><POINT x='1' y='2'/><POINT x='3'/></MULTIPOINT>", KXL_MULTIPOINT_INCORRECT, {}},
      {"x not a number", "<MULTIPOINT><POINT x='a' y='2'/></MULTIPOINT>", KXL_MULTIPOINT_INCORRECT, {}},
      {"no points at all", "<MULTIPOINT/>", KXL_MULTIPOINT_INCORRECT, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Points points;
    EXPECT_EQ(readMultiPoint(c.xml, context, points), c.result);
    if (c.result == KXL_SUCCESS) {
      EXPECT_EQ(points, c.points);
    }
  }
}

TEST_F(GeometryElementTest, UnreadableGeometriesGiveTheirClassCodes) {
  struct Case {
    const char* name;
    const char* xml;
    int result;
  };
  const Case polylines[] = {
      {"no PATH", "<POLYLINE><COORDS>1 2;3 4</COORDS></POLYLINE>", KXL_POLYLINE_INCORRECT},
      {"second PATH empty", "<POLYLINE><PATH><COORDS>1 2;3 4</COORDS></PATH><PATH/></POLYLINE>",
       KXL_POLYLINE_INCORRECT},
      {"two paths", "<POLYLINE><PATH><COORDS>1 2;3 4</COORDS></PATH><PATH><COORDS>5 6</COORDS></PATH></POLYLINE>",
       KXL_SUCCESS},
  };
  for (const Case& c : polylines) {
    SCOPED_TRACE(c.name);
    VemRef<CKxlPolylineElement> element;
    EXPECT_EQ(readElement(c.xml, &context, element), c.result);
    VemRef<IVemGeometry> geometry(element->getGeometry());
    EXPECT_EQ(geometry.get() != nullptr, c.result == KXL_SUCCESS);
  }
  const Case polygons[] = {
      {"neither RING nor HOLE", "<POLYGON><COORDS>0 0;0 1;1 1</COORDS></POLYGON>", KXL_POLYGON_INCORRECT},
      {"ring without points", "<POLYGON><RING/></POLYGON>", KXL_POLYGON_INCORRECT},
      {"hole without points", "<POLYGON><RING><COORDS>0 0;0 4;4 4;4 0</COORDS><HOLE/></RING></POLYGON>",
       KXL_POLYGON_INCORRECT},
      {"ring point without x", "<POLYGON><RING><POINT y='1'/></RING></POLYGON>", KXL_POLYGON_INCORRECT},
  };
  for (const Case& c : polygons) {
    SCOPED_TRACE(c.name);
    VemRef<CKxlPolygonElement> element;
    EXPECT_EQ(readElement(c.xml, &context, element), c.result);
    VemRef<IVemGeometry> geometry(element->getGeometry());
    EXPECT_EQ(geometry.get(), nullptr);
  }
}

TEST_F(GeometryElementTest, OtherTagsAreAcceptedWithoutGeometry) {
  VemRef<CKxlPolygonElement> polygon;
  EXPECT_EQ(readElement("<SHAPE><RING/></SHAPE>", &context, polygon), KXL_SUCCESS);
  EXPECT_EQ(VemRef<IVemGeometry>(polygon->getGeometry()).get(), nullptr);
  EXPECT_EQ(writtenKxl(polygon.get()), "");
}

// What the tests look at of one ring of a polygon.
struct RingInfo {
  Points points;
  bool interior;
  bool hasExterior;
};

std::vector<RingInfo> ringsOf(CKxlPolygonElement* element) {
  std::vector<RingInfo> out;
  VemRef<IVemGeometry> geometry(element->getGeometry());
  auto polygon = VemRef<IVemPolygon>::query(geometry.get(), IID_IVemPolygon);
  if (!polygon) return out;
  VemRef<IVemRingCollection> rings(polygon->getRings());
  for (int i = 0; rings && i < rings->getCount(); ++i) {
    VemRef<IVemRing> ring(rings->get(i));
    VemRef<IVemPointCollection> points(ring->getPoints());
    VemRef<IVemRing> exterior(ring->getExterior());
    out.push_back({pointsOf(points.get()), ring->isInterior() != 0, exterior.get() != nullptr});
  }
  return out;
}

TEST_F(GeometryElementTest, RingsAreStoredClockwiseAndHolesCounterClockwise) {
  // Counter-clockwise (y up): (0,0) (4,0) (4,4) (0,4).
  VemRef<CKxlPolygonElement> element;
  ASSERT_EQ(readElement("<POLYGON><RING><COORDS>0 0;4 0;4 4;0 4</COORDS>"
                        "<HOLE><COORDS>1 1;1 2;2 2;2 1</COORDS></HOLE></RING></POLYGON>",
                        &context, element),
            1);
  const std::vector<RingInfo> rings = ringsOf(element.get());
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_EQ(rings[0].points, (Points{{0, 4}, {4, 4}, {4, 0}, {0, 0}, {0, 4}}));
  EXPECT_FALSE(rings[0].interior);
  // The hole came clockwise and is turned round; its exterior ring is the RING.
  EXPECT_EQ(rings[1].points, (Points{{2, 1}, {2, 2}, {1, 2}, {1, 1}, {2, 1}}));
  EXPECT_TRUE(rings[1].interior);
  EXPECT_TRUE(rings[1].hasExterior);
}

TEST_F(GeometryElementTest, ARingTakesItsOwnCoordsNotThoseOfItsHole) {
  VemRef<CKxlPolygonElement> element;
  ASSERT_EQ(readElement("<POLYGON><RING><POINT x='0' y='0'/><POINT x='0' y='4'/><POINT x='4' y='4'/>"
                        "<POINT x='4' y='0'/><HOLE><COORDS>1 1;2 1;2 2;1 2</COORDS></HOLE></RING></POLYGON>",
                        &context, element),
            1);
  const std::vector<RingInfo> rings = ringsOf(element.get());
  ASSERT_EQ(rings.size(), 2u);
  EXPECT_EQ(rings[0].points, (Points{{0, 0}, {0, 4}, {4, 4}, {4, 0}, {0, 0}}));
  EXPECT_EQ(rings[1].points, (Points{{1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}}));
}

TEST_F(GeometryElementTest, AStrayHoleGivesAnEmptyPolygon) {
  VemRef<CKxlPolygonElement> element;
  ASSERT_EQ(readElement("<POLYGON><G><HOLE><COORDS>1 1;2 1;2 2</COORDS></HOLE></G></POLYGON>", &context, element), 1);
  EXPECT_TRUE(ringsOf(element.get()).empty());
  EXPECT_EQ(writtenKxl(element.get()), "<POLYGON>\r\n</POLYGON>\r\n");
}

TEST_F(GeometryElementTest, HolesAreWrittenAfterTheirRing) {
  const std::string text = roundTrip<CKxlPolygonElement>(
      "<POLYGON><RING><COORDS>0 0;0 4;4 4;4 0</COORDS><HOLE><COORDS>1 1;2 1;2 2;1 2</COORDS></HOLE></RING>"
      "<RING><COORDS>10 10;10 11;11 11</COORDS></RING></POLYGON>");
  EXPECT_EQ(text,
            "<POLYGON>\r\n<RING>\r\n"
            "<POINT x=\"0\" y=\"0\" />\r\n<POINT x=\"0\" y=\"4\" />\r\n<POINT x=\"4\" y=\"4\" />\r\n"
            "<POINT x=\"4\" y=\"0\" />\r\n<POINT x=\"0\" y=\"0\" />\r\n</RING>\r\n<HOLE>\r\n"
            "<POINT x=\"1\" y=\"1\" />\r\n<POINT x=\"2\" y=\"1\" />\r\n<POINT x=\"2\" y=\"2\" />\r\n"
            "<POINT x=\"1\" y=\"2\" />\r\n<POINT x=\"1\" y=\"1\" />\r\n</HOLE>\r\n<RING>\r\n"
            "<POINT x=\"10\" y=\"10\" />\r\n<POINT x=\"10\" y=\"11\" />\r\n<POINT x=\"11\" y=\"11\" />\r\n"
            "<POINT x=\"10\" y=\"10\" />\r\n</RING>\r\n</POLYGON>\r\n");
}

TEST_F(GeometryElementTest, MultiPointsAndPolylinesWriteBackToTheSameText) {
  EXPECT_EQ(roundTrip<CKxlMultiPointElement>("<MULTIPOINT><COORDS>1.25 2;3 4</COORDS></MULTIPOINT>"),
            "<MULTIPOINT>\r\n<POINT x=\"1.25\" y=\"2\" />\r\n<POINT x=\"3\" y=\"4\" />\r\n</MULTIPOINT>\r\n");
  EXPECT_EQ(roundTrip<CKxlPolylineElement>(
                "<POLYLINE><PATH><COORDS>1 2;3 4</COORDS></PATH><PATH><POINT x='5' y='6'/></PATH></POLYLINE>"),
            "<POLYLINE>\r\n<PATH>\r\n<POINT x=\"1\" y=\"2\" />\r\n<POINT x=\"3\" y=\"4\" />\r\n</PATH>\r\n"
            "<PATH>\r\n<POINT x=\"5\" y=\"6\" />\r\n</PATH>\r\n</POLYLINE>\r\n");
}

TEST_F(GeometryElementTest, ElementsAnswerTheGeometryInterfaceAndTheirOwn) {
  struct Case {
    const char* name;
    const char* xml;
    long ownId;
  };
  const Case cases[] = {
      {"multipoint", "<MULTIPOINT><COORDS>1 2</COORDS></MULTIPOINT>", IID_IKxlMultiPoint},
      {"polyline", "<POLYLINE><PATH><COORDS>1 2;3 4</COORDS></PATH></POLYLINE>", IID_IKxlPolyline},
      {"polygon", "<POLYGON><RING><COORDS>0 0;0 1;1 1</COORDS></RING></POLYGON>", IID_IKxlPolygon},
      {"envelope", "<ENVELOPE minx='0' miny='0' maxx='1' maxy='1'/>", IID_IKxlEnvelope},
  };
  const long ids[] = {IID_IKxlMultiPoint, IID_IKxlPolyline, IID_IKxlPolygon, IID_IKxlEnvelope};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParsedXml parsed(c.xml);
    IKxlGeometryElement* raw = nullptr;
    ASSERT_EQ(createGeometryElement(parsed.root(), &context, raw), 1);
    VemRef<IKxlGeometryElement> element(raw);
    for (long id : {long(IID_IVemObject), long(IID_IKxlObject), long(IID_IKxlGeometryElement)}) {
      VemRef<IVemObject> answer(static_cast<IVemObject*>(element->queryInterface(id)));
      EXPECT_NE(answer.get(), nullptr) << id;
    }
    for (long id : ids) {
      VemRef<IVemObject> answer(static_cast<IVemObject*>(element->queryInterface(id)));
      EXPECT_EQ(answer.get() != nullptr, id == c.ownId) << id;
    }
    EXPECT_NE(VemRef<IVemGeometry>(element->getGeometry()).get(), nullptr);
  }
}

}  // namespace
