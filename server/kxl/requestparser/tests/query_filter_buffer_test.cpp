// The QUERY, SPATIALQUERY, SPATIALFILTER and BUFFER elements: required attributes and
// their codes, the field prefix and the shape field of subfields, the children each
// keeps, and every element written back and read again to the same text.
#include <functional>

#include "ElementRoundTrip.h"
#include "requestparser/CKxlBufferElement.h"
#include "requestparser/CKxlQueryElement.h"
#include "requestparser/CKxlSpatialFilterElement.h"
#include "requestparser/KxlResultCodes.h"

namespace {

class QueryElementTest : public ElementRoundTripTest {};

const char* const kSquare = "<POLYGON><RING><COORDS>0 0;0 1;1 1;1 0</COORDS></RING></POLYGON>";

TEST_F(QueryElementTest, RequiredPartsGiveTheirCodes) {
  context.setVersion(u"1.1", -1);
  struct Case {
    const char* name;
    std::function<int(const std::string&)> read;
    std::string xml;
    int result;
  };
  auto filter = [this](const std::string& xml) { return readResult<CKxlSpatialFilterElement>(xml); };
  auto buffer = [this](const std::string& xml) { return readResult<CKxlBufferElement>(xml); };
  auto query = [this](const std::string& xml) { return readResult<CKxlQueryElement>(xml); };
  const Case cases[] = {
      {"filter without relation", filter, std::string("<SPATIALFILTER>") + kSquare + "</SPATIALFILTER>",
       KXL_SPATIALFILTER_RELATIONNOTFOUND},
      // The relation is tested before any child, so a broken geometry does not matter.
      {"filter without relation, broken polygon", filter, "<SPATIALFILTER><POLYGON/></SPATIALFILTER>",
       KXL_SPATIALFILTER_RELATIONNOTFOUND},
      {"filter without geometry", filter, "<SPATIALFILTER relation='area_intersection'><X/></SPATIALFILTER>",
       KXL_SPATIALFILTER_GEOMETRYNOTFOUND},
      {"filter whose polygon has no rings", filter, "<SPATIALFILTER relation='r'><POLYGON/></SPATIALFILTER>",
       KXL_POLYGON_INCORRECT},
      {"filter with an envelope", filter,
       "<SPATIALFILTER relation='r'><ENVELOPE minx='0' miny='0' maxx='1' maxy='1'/></SPATIALFILTER>", KXL_SUCCESS},
      {"filter with a bad coordinate system", filter,
       std::string("<SPATIALFILTER relation='r'>") + kSquare + "<FILTERCOORDSYS/></SPATIALFILTER>",
       KXL_COORDSYS_INCORRECT},
      {"buffer without distance", buffer, "<BUFFER bufferunits='meters'/>", KXL_BUFFER_DISTANCENOTFOUND},
      {"buffer distance no number", buffer, "<BUFFER distance='far'/>", KXL_BUFFER_DISTANCENOTFOUND},
      {"buffer", buffer, "<BUFFER distance='10'/>", KXL_SUCCESS},
      {"buffer query whose filter lacks its relation", buffer,
       std::string("<BUFFER distance='1'><SPATIALQUERY><SPATIALFILTER>") + kSquare +
           "</SPATIALFILTER></SPATIALQUERY></BUFFER>",
       KXL_SPATIALFILTER_RELATIONNOTFOUND},
      {"query needs nothing", query, "<QUERY/>", KXL_SUCCESS},
      {"spatial query without filters", query, "<SPATIALQUERY/>", KXL_SUCCESS},
      {"query with a bad densify", query, "<QUERY><DENSIFY/></QUERY>", KXL_DENSIFY_TOLERANCENOTFOUND},
      {"query with a bad buffer", query, "<QUERY><BUFFER/></QUERY>", KXL_BUFFER_DISTANCENOTFOUND},
      {"a later bad buffer is skipped", query, "<QUERY><BUFFER distance='1'/><BUFFER/></QUERY>", KXL_SUCCESS},
      // Filters are read for a SPATIALQUERY only.
      {"a plain query ignores filters", query, "<QUERY><SPATIALFILTER/></QUERY>", KXL_SUCCESS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.read(c.xml), c.result);
  }
}

TEST_F(QueryElementTest, AFieldPrefixQualifiesEverySubfield) {
  struct Case {
    const char* name;
    const char* prefix;
    const char* subfields;
    const char* expected;
  };
  const Case cases[] = {
      {"prefix", "roads", "NAME TYPE", "roads.NAME roads.TYPE"},
      {"no prefix", "", "NAME TYPE", "NAME TYPE"},
      {"extra blanks", "roads", "  NAME   TYPE ", "roads.NAME roads.TYPE"},
      {"a qualified name is prefixed all the same", "roads", "t.NAME", "roads.t.NAME"},
      {"a name carrying this prefix is kept", "roads", "roads.NAME Roads.TYPE", "roads.NAME Roads.TYPE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ParsedXml parsed(std::string("<QUERY subfields='") + c.subfields + "'/>");
    IKxlObject* raw = nullptr;
    ASSERT_EQ(createQueryElement(parsed.root(), CVemUString(c.prefix), &context, raw), 1);
    VemRef<CKxlQueryElement> query(static_cast<CKxlQueryElement*>(static_cast<IKxlQuery*>(raw)));
    EXPECT_EQ(utf8(query->getSubfields().getString()), c.expected);
  }
}

TEST_F(QueryElementTest, TheShapeFieldIsWrittenAsShape) {
  VemRef<CKxlQueryElement> query;
  ASSERT_EQ(readElement("<QUERY subfields='NAME shape ID'/>", &context, query), 1);
  query->markShapeField(CVemUString("SHAPE"));
  EXPECT_EQ(utf8(query->getSubfields().getString()), "NAME #SHAPE# ID");
  VemRef<CKxlQueryElement> none;
  ASSERT_EQ(readElement("<QUERY where='a=1'/>", &context, none), 1);
  none->replaceShapeField(CVemUString("SHAPE"));
  EXPECT_FALSE(none->getSubfields().isValid());
}

TEST_F(QueryElementTest, TheWhereIsGivenRawAndWrittenEscaped) {
  VemRef<CKxlQueryElement> query;
  ASSERT_EQ(readElement("<QUERY where='POP &lt; 10 AND NAME = &quot;A&amp;B&quot;' accuracy='x' featurelimit='5'/>",
                        &context, query),
            1);
  EXPECT_EQ(utf8(query->getWhere().getString()), "POP < 10 AND NAME = \"A&B\"");
  EXPECT_FALSE(query->getAccuracy().isValid());
  EXPECT_EQ(query->getFeatureLimit().getLong(), 5);
  EXPECT_EQ(writtenKxl(query.get()),
            "<QUERY subfields=\"\" where=\"POP &lt; 10 AND NAME = &quot;A&amp;B&quot;\" featurelimit=\"5\" >\r\n"
            "</QUERY>\r\n");
}

TEST_F(QueryElementTest, AWhereClauseKeepsItsLineBreaksAndTabsThroughARoundTrip) {
  // Written as character references: a reader would turn literal line breaks in an attribute
  // into blanks, and a clause's "--" comment would then swallow the restriction after it.
  VemRef<CKxlQueryElement> query;
  ASSERT_EQ(readElement("<QUERY where='A=1 -- note&#10;&#9;AND B=2&#13;&#10;AND C=3'/>", &context, query), KXL_SUCCESS);
  const std::string clause = "A=1 -- note\n\tAND B=2\r\nAND C=3";
  EXPECT_EQ(utf8(query->getWhere().getString()), clause);
  const std::string written = writtenKxl(query.get());
  EXPECT_NE(written.find("where=\"A=1 -- note&#10;&#9;AND B=2&#13;&#10;AND C=3\""), std::string::npos) << written;
  VemRef<CKxlQueryElement> again;
  ASSERT_EQ(readElement(written, &context, again), KXL_SUCCESS);
  EXPECT_EQ(utf8(again->getWhere().getString()), clause);
}

TEST_F(QueryElementTest, AFilterKeepsItsFirstGeometryOnly) {
  context.setVersion(u"1.1", -1);
  VemRef<CKxlSpatialFilterElement> filter;
  ASSERT_EQ(readElement(std::string("<SPATIALFILTER relation='envelope_intersection'>") + kSquare +
                            "<ENVELOPE minx='5' miny='5'/></SPATIALFILTER>",
                        &context, filter),
            1);
  VemRef<IVemGeometry> geometry(filter->getGeometry());
  ASSERT_NE(geometry.get(), nullptr);
  EXPECT_NE(VemRef<IVemPolygon>::query(geometry.get(), IID_IVemPolygon).get(), nullptr);
}

TEST_F(QueryElementTest, ASpatialQueryKeepsItsFiltersInOrder) {
  context.setVersion(u"1.1", -1);
  VemRef<CKxlQueryElement> query;
  ASSERT_EQ(readElement(std::string("<SPATIALQUERY subfields='A'><SPATIALFILTER relation='first'>") + kSquare +
                            "</SPATIALFILTER><FILTERCOORDSYS id='4326'/><SPATIALFILTER relation='second'>"
                            "<MULTIPOINT><COORDS>1 2</COORDS></MULTIPOINT></SPATIALFILTER></SPATIALQUERY>",
                        &context, query),
            1);
  EXPECT_EQ(query->isSpatial(), 1);
  VemRef<CVemObjectList> filters(query->getSpatialFilters());
  ASSERT_EQ(filters->getCount(), 2);
  VemRef<IVemObject> second(filters->getAt(1));
  auto* filter = static_cast<IKxlSpatialFilter*>(static_cast<IKxlObject*>(second.get()));
  EXPECT_EQ(utf8(filter->getRelation().getString()), "second");
  VemRef<IKxlCoordSys> coordSys(query->getFilterCoordSys());
  ASSERT_NE(coordSys.get(), nullptr);
  EXPECT_EQ(coordSys->getId().getLong(), 4326);
}

TEST_F(QueryElementTest, ABufferReadsOneQueryAndKeepsItsProjectSwitch) {
  VemRef<CKxlBufferElement> buffer;
  ASSERT_EQ(readElement("<BUFFER distance='2.5' project='maybe'><QUERY where='a=1'/><SPATIALQUERY/></BUFFER>", &context,
                        buffer),
            1);
  EXPECT_FALSE(buffer->getProject().isValid());
  VemRef<IKxlQuery> query(buffer->getQuery());
  ASSERT_NE(query.get(), nullptr);
  EXPECT_EQ(query->isSpatial(), 0);
  EXPECT_EQ(VemRef<IKxlObject>(buffer->getTargetLayer()).get(), nullptr);
}

// `depth` buffers, each holding a query that holds the next.
std::string nestedBuffers(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "<QUERY><BUFFER distance='1'>";
  for (int i = 0; i < depth; ++i) text += "</BUFFER></QUERY>";
  return text;
}

TEST_F(QueryElementTest, EndlesslyNestedBuffersAreRefused) {
  EXPECT_EQ(readResult<CKxlQueryElement>(nestedBuffers(64)), KXL_SUCCESS);
  EXPECT_EQ(readResult<CKxlQueryElement>(nestedBuffers(65)), KXL_FAILURE);
  // Deep enough to exhaust the reading thread's stack without the limit.
  EXPECT_EQ(readResult<CKxlQueryElement>(nestedBuffers(30000)), KXL_FAILURE);
  // A refusal leaves no count behind for the next document.
  EXPECT_EQ(readResult<CKxlQueryElement>(nestedBuffers(64)), KXL_SUCCESS);
}

TEST_F(QueryElementTest, ElementsWriteBackToTheSameText) {
  context.setVersion(u"1.1", -1);
  EXPECT_EQ(roundTrip<CKxlQueryElement>("<QUERY/>"), "<QUERY subfields=\"\" >\r\n</QUERY>\r\n");
  EXPECT_EQ(roundTrip<CKxlBufferElement>("<BUFFER distance='10.50' smoothedges='2' bufferunits='meters' "
                                         "project='TRUE'/>"),
            "<BUFFER smoothedges=\"2\" distance=\"10.5\" bufferunits=\"meters\" project=\"TRUE\">\r\n</BUFFER>\r\n");
  const std::string full = roundTrip<CKxlQueryElement>(
      "<SPATIALQUERY subfields='NAME #SHAPE#' accuracy='0.5' jointables='a,b' joinexpression='a.id=b.id' "
      "where='x &gt; 1' order_by='NAME' featurelimit='10' searchorder='attributefirst' filteroperator='and'>"
      "<SPATIALFILTER relation='area_intersection'><FILTERCOORDSYS id='4326'/>"
      "<BUFFER distance='5'><QUERY where='t=2'/></BUFFER>"
      "<POLYLINE><PATH><COORDS>0 0;1 1</COORDS></PATH></POLYLINE></SPATIALFILTER>"
      "<DENSIFY tolerance='0.1'/><FEATURECOORDSYS string='PROJCS[]'/><FILTERCOORDSYS id='4326'/>"
      "<BUFFER distance='3'/>"
      "<SPATIALFILTER relation='envelope_intersection'><ENVELOPE minx='0' miny='0' maxx='1' maxy='1'/>"
      "</SPATIALFILTER></SPATIALQUERY>");
  EXPECT_EQ(full,
            "<SPATIALQUERY subfields=\"NAME #SHAPE#\" accuracy=\"0.5\" jointables=\"a,b\" "
            "joinexpression=\"a.id=b.id\" where=\"x &gt; 1\" order_by=\"NAME\" featurelimit=\"10\" "
            "searchorder=\"attributefirst\" filteroperator=\"and\" >\r\n"
            "<BUFFER distance=\"3\">\r\n</BUFFER>\r\n"
            "<FEATURECOORDSYS string=\"PROJCS[]\" />\r\n"
            "<FILTERCOORDSYS id=\"4326\" />\r\n"
            "<DENSIFY tolerance=\"0.1\" />\r\n"
            "<SPATIALFILTER relation=\"area_intersection\" >\r\n<FILTERCOORDSYS id=\"4326\" />\r\n"
            "<BUFFER distance=\"5\">\r\n<QUERY subfields=\"\" where=\"t=2\" >\r\n</QUERY>\r\n</BUFFER>\r\n"
            "<POLYLINE>\r\n<PATH>\r\n<POINT x=\"0\" y=\"0\" />\r\n<POINT x=\"1\" y=\"1\" />\r\n</PATH>\r\n"
            "</POLYLINE>\r\n</SPATIALFILTER>\r\n"
            "<SPATIALFILTER relation=\"envelope_intersection\" >\r\n"
            "<ENVELOPE minx=\"0\" miny=\"0\" maxx=\"1\" maxy=\"1\" />\r\n</SPATIALFILTER>\r\n"
            "</SPATIALQUERY>\r\n");
}

}  // namespace
