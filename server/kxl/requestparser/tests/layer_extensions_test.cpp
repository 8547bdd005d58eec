// The layer extensions (extract, geocode, stored query, any other kept as text) and
// GCTAG: the codes of their required parts, field qualification, the shape-field marker,
// the class chosen for each type, and every extension written back and read again to
// the same text.
#include "ElementRoundTrip.h"
#include "corekit/VemRef.h"
#include "requestparser/CKxlExtractExtension.h"
#include "requestparser/CKxlGCTag.h"
#include "requestparser/CKxlGenericExtension.h"
#include "requestparser/CKxlGeocodeExtension.h"
#include "requestparser/CKxlStoredQueryExtension.h"
#include "requestparser/KxlElementFactories.h"
#include "requestparser/KxlResultCodes.h"

namespace {

class LayerExtensionTest : public KxlContextTest {
 public:
  // Reads `xml` through the layer's factory with `qualifier`.
  int readExtension(const std::string& xml, VemRef<IKxlObject>& out, const char* qualifier = "") {
    ParsedXml parsed(xml);
    EXPECT_NE(parsed.root(), nullptr) << xml;
    IKxlObject* made = nullptr;
    const int result = createLayerExtensionElement(parsed.root(), CVemUString(qualifier), &context, made);
    out = VemRef<IKxlObject>(made);
    return result;
  }

  // The round trip (expectRoundTrip) through the layer's factory with `qualifier`.
  std::string roundTrip(const std::string& xml, const char* qualifier = "") {
    return expectRoundTrip<IKxlObject>(
        xml, [&](const std::string& text, VemRef<IKxlObject>& out) { return readExtension(text, out, qualifier); });
  }

  // The names of a list of elements, through `name` of their interface.
  template <class Interface>
  static std::string names(CVemObjectList* list) {
    VemRef<CVemObjectList> held(list);
    std::string text;
    for (CVemPosition* pos = held ? held->getHeadPosition() : nullptr; pos;) {
      VemRef<IVemObject> object(held->getNext(pos));
      if (!text.empty()) text += "|";
      text += utf8(static_cast<Interface*>(object.get())->getName()->getString());
    }
    return text;
  }
};

const char kGeocode[] =
    "<EXTENSION type='geocode'><GCSTYLE name='US_ADDR' spellingsensitivity='80' sideoffset='2.5' "
    "sideoffsetunits='meters' endoffset='1'><GCFIELD id='STREET' name='NAME'/><GCFIELD id='ZIP' name='ZIPCODE'/>"
    "</GCSTYLE></EXTENSION>";

TEST_F(LayerExtensionTest, MissingPartsGiveTheirCodes) {
  struct Case {
    const char* name;
    const char* xml;
    int result;
  };
  const Case cases[] = {
      {"extract without EXTRACTPARAMS", "<EXTENSION type='extract'/>", KXL_EXTRACTPARAMS_TAGNOTFOUND},
      {"OUTPUTFIELD without alias and name",
       "<EXTENSION type='extract'><EXTRACTPARAMS><OUTPUTFILE>"
       "<OUTPUTFIELD/></OUTPUTFILE></EXTRACTPARAMS></EXTENSION>",
       KXL_OUTPUTFIELD_ALIASNOTFOUND},
      {"OUTPUTFIELD without name",
       "<EXTENSION type='extract'><EXTRACTPARAMS><OUTPUTFILE>"
       "<OUTPUTFIELD alias='A'/></OUTPUTFILE></EXTRACTPARAMS></EXTENSION>",
       KXL_OUTPUTFIELD_NAMENOTFOUND},
      {"geocode without GCSTYLE", "<EXTENSION type='geocode'/>", KXL_GCSTYLE_TAGNOTFOUND},
      {"GCSTYLE without name", "<EXTENSION type='geocode'><GCSTYLE><GCFIELD id='a' name='b'/></GCSTYLE></EXTENSION>",
       KXL_GCSTYLE_NAMENOTFOUND},
      {"GCSTYLE without GCFIELD", "<EXTENSION type='geocode'><GCSTYLE name='s'/></EXTENSION>",
       KXL_GCSTYLE_GCFIELDNOTFOUND},
      {"GCFIELDs without id fail at the first",
       "<EXTENSION type='geocode'><GCSTYLE name='s'><GCFIELD name='b'/><GCFIELD/></GCSTYLE></EXTENSION>",
       KXL_GCFIELD_IDNOTFOUND},
      {"GCFIELD without name", "<EXTENSION type='geocode'><GCSTYLE name='s'><GCFIELD id='a'/></GCSTYLE></EXTENSION>",
       KXL_GCFIELD_NAMENOTFOUND},
      {"extension without type", "<EXTENSION/>", KXL_EXTENSION_TYPENOTFOUND},
      {"stored query without STOREDQUERIES", "<EXTENSION type='storedquery'/>", KXL_SQUERYEXT_STOREDQUERIESNOTFOUND},
      {"stored query without any STOREDQUERY", "<EXTENSION type='storedquery'><STOREDQUERIES/></EXTENSION>",
       KXL_SQUERYEXT_NOONESTOREDQUERYFOUND},
      {"a lower-case storedquery is not found",
       "<EXTENSION type='storedquery'><STOREDQUERIES><storedquery/></STOREDQUERIES></EXTENSION>",
       KXL_SQUERYEXT_NOONESTOREDQUERYFOUND},
      {"SQVAR without FIELD",
       "<EXTENSION type='StoredQuery'><STOREDQUERIES><STOREDQUERY><SQVAR name='v'/>"
       "</STOREDQUERY></STOREDQUERIES></EXTENSION>",
       KXL_SQVAR_FIELDNOTFOUND},
      {"FIELD without name",
       "<EXTENSION type='StoredQuery'><STOREDQUERIES><STOREDQUERY><SQVAR><FIELD type='1'/>"
       "</SQVAR></STOREDQUERY></STOREDQUERIES></EXTENSION>",
       KXL_FIELD_NAMENOTFOUND},
      {"FIELD without numeric type",
       "<EXTENSION type='StoredQuery'><STOREDQUERIES><STOREDQUERY><SQVAR>"
       "<FIELD name='f' type='x'/></SQVAR></STOREDQUERY></STOREDQUERIES></EXTENSION>",
       KXL_FIELD_TYPENOTFOUND},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<IKxlObject> extension;
    EXPECT_EQ(readExtension(c.xml, extension), c.result);
  }
  VemRef<CKxlGCTag> tag;
  EXPECT_EQ(readElement("<GCTAG value='x'/>", &context, tag), KXL_GCTAG_IDNOTFOUND);
}

TEST_F(LayerExtensionTest, EachTypeGetsItsClass) {
  struct Case {
    const char* type;
    const char* body;
    long id;
  };
  const Case cases[] = {
      {"EXTRACT", "<EXTRACTPARAMS/>", IID_IKxlExtractExtension},
      {"Geocode", "<GCSTYLE name='s'><GCFIELD id='a' name='b'/></GCSTYLE>", IID_IKxlGeocodeExtension},
      {"storedQUERY", "<STOREDQUERIES><STOREDQUERY/></STOREDQUERIES>", IID_IKxlStoredQueryExtension},
      {"metadata", "<ANY/>", IID_IKxlGenericExtension},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    VemRef<IKxlObject> extension;
    ASSERT_EQ(readExtension(std::string("<EXTENSION type='") + c.type + "'>" + c.body + "</EXTENSION>", extension), 1);
    VemRef<IKxlObject> own = VemRef<IKxlObject>::query(extension.get(), c.id);
    EXPECT_TRUE(own);
    VemRef<IKxlExtension> common = VemRef<IKxlExtension>::query(extension.get(), IID_IKxlExtension);
    ASSERT_TRUE(common);
    EXPECT_EQ(utf8(common->getType()->getString()), c.type);
  }
}

TEST_F(LayerExtensionTest, OtherTypesKeepTheirTextAfterALeadingBlank) {
  const std::string xml = "<EXTENSION type=\"metadata\"><AUTHOR name=\"a &amp; b\">text</AUTHOR><EMPTY/></EXTENSION>";
  EXPECT_EQ(roundTrip(xml), " " + xml + "\r\n");
}

// The text is held as long as the request: in room of its own size, not in the room appending
// grew into (over 250 bytes more).
TEST_F(LayerExtensionTest, AnOtherTypesTextTakesRoomOfItsOwnSize) {
  VemRef<IKxlObject> extension;
  ASSERT_EQ(readExtension("<EXTENSION type='metadata'><AUTHOR name='a'>some text of the author</AUTHOR></EXTENSION>",
                          extension),
            1);
  VemRef<IKxlGenericExtension> generic = VemRef<IKxlGenericExtension>::query(extension.get(), IID_IKxlGenericExtension);
  ASSERT_TRUE(generic);
  const CVemUString& text = generic->getText();
  EXPECT_GT(text.length(), 60);
  EXPECT_LE(text.getCapacity(), text.length() + 8);
}

TEST_F(LayerExtensionTest, ExtensionsAreWrittenInTheSystemsForm) {
  EXPECT_EQ(roundTrip(kGeocode),
            "<EXTENSION type=\"geocode\">\r\n<GCSTYLE name=\"US_ADDR\" spellingsensitivity =\"80\" "
            "sideoffset =\"2.5\" sideoffsetunits =\"meters\" endoffset =\"1\">\r\n"
            "<GCFIELD id=\"STREET\" name=\"NAME\" />\r\n<GCFIELD id=\"ZIP\" name=\"ZIPCODE\" />\r\n"
            "</GCSTYLE>\r\n</EXTENSION>\r\n");
  EXPECT_EQ(roundTrip("<EXTENSION type='extract'><EXTRACTPARAMS clip='true' codepage='1252'/></EXTENSION>"),
            "<EXTENSION type=\"extract\">\r\n<EXTRACTPARAMS clip=\"true\" codepage=\"1252\">\r\n"
            "</EXTRACTPARAMS>\r\n</EXTENSION>\r\n");
  EXPECT_EQ(roundTrip("<EXTENSION type='extract'><EXTRACTPARAMS><OUTPUTFILE file='out.shp'>"
                      "<OUTPUTFIELD alias='Name' name='NAME'/><OTHER/></OUTPUTFILE></EXTRACTPARAMS></EXTENSION>"),
            "<EXTENSION type=\"extract\">\r\n<EXTRACTPARAMS>\r\n<OUTPUTFILE file=\"out.shp\">\r\n"
            "<OUTPUTFIELD name=\"NAME\" alias=\"Name\"/>\r\n</OUTPUTFILE>\r\n</EXTRACTPARAMS>\r\n</EXTENSION>\r\n");
  EXPECT_EQ(roundTrip("<EXTENSION type='storedquery'><STOREDQUERIES><GROUP><STOREDQUERY name='byName'>"
                      "<SQVAR name='n' position='1'><FIELD name='NAME' type='12' size='40'/></SQVAR>"
                      "</STOREDQUERY></GROUP></STOREDQUERIES></EXTENSION>"),
            "<EXTENSION type=\"StoredQuery\">\r\n<STOREDQUERIES>\r\n<STOREDQUERY name=\"byName\">\r\n"
            "<SQVAR name=\"n\" position=\"1\">\r\n<FIELD name=\"NAME\" type=\"12\" size=\"40\" />\r\n"
            "</SQVAR>\r\n</STOREDQUERY>\r\n</STOREDQUERIES>\r\n</EXTENSION>\r\n");
}

TEST_F(LayerExtensionTest, GcTagWritesAnEmptyValueWhenItHasNone) {
  VemRef<CKxlGCTag> tag;
  ASSERT_EQ(readElement("<GCTAG id='STREET'/>", &context, tag), 1);
  EXPECT_EQ(writtenKxl(tag.get()), "<GCTAG id=\"STREET\" value=\"\"/>\r\n");
  IKxlObject* made = nullptr;
  ParsedXml parsed("<GCTAG id='ZIP' value='92373'/>");
  EXPECT_EQ(createGcTagElement(parsed.root(), &context, made), KXL_SUCCESS);
  VemRef<IKxlObject> held(made);
  EXPECT_EQ(writtenKxl(held.get()), "<GCTAG id=\"ZIP\" value=\"92373\"/>\r\n");
}

TEST_F(LayerExtensionTest, FieldNamesTakeTheLayersQualifier) {
  struct Case {
    const char* name;
    const char* qualifier;
    const char* field;
    const char* held;
  };
  const Case cases[] = {
      {"plain name", "roads", "NAME", "roads.NAME"},
      {"a name with a point stays", "roads", "t.NAME", "t.NAME"},
      {"two words each", "roads", "NAME TYPE", "roads.NAME roads.TYPE"},
      {"no qualifier", "", "NAME", "NAME"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<IKxlObject> extension;
    ASSERT_EQ(readExtension(std::string("<EXTENSION type='extract'><EXTRACTPARAMS><OUTPUTFILE><OUTPUTFIELD alias='a' "
                                        "name='") +
                                c.field + "'/></OUTPUTFILE></EXTRACTPARAMS></EXTENSION>",
                            extension, c.qualifier),
              1);
    VemRef<IKxlExtractExtension> extract =
        VemRef<IKxlExtractExtension>::query(extension.get(), IID_IKxlExtractExtension);
    VemRef<IKxlOutputFile> file(extract->getOutputFile());
    ASSERT_TRUE(file);
    EXPECT_EQ(names<IKxlOutputField>(file->getOutputFields()), c.held);
  }
  // A stored query's FIELD takes the qualifier even when its name holds a point.
  VemRef<CKxlStoredQueryExtension> stored;
  ASSERT_EQ(readElement("<EXTENSION type='StoredQuery'><STOREDQUERIES><STOREDQUERY><SQVAR><FIELD name='t.NAME' "
                        "type='1'/></SQVAR></STOREDQUERY></STOREDQUERIES></EXTENSION>",
                        &context, stored, CVemUString("roads")),
            1);
  EXPECT_NE(writtenKxl(stored.get()).find("name=\"roads.t.NAME\""), std::string::npos);
}

TEST_F(LayerExtensionTest, QualifiedStoredQueriesKeepTheirTextThroughWriteAndRead) {
  // Names that carry the layer's own prefix are not qualified again, so a written
  // configuration reads back as it was instead of gaining a table name each time.
  const std::string first = roundTrip(
      "<EXTENSION type='storedquery'><STOREDQUERIES><STOREDQUERY name='byName'>"
      "<QUERY subfields='NAME TYPE' where='NAME = [n]'/><SQVAR><FIELD name='NAME' type='12'/></SQVAR>"
      "</STOREDQUERY></STOREDQUERIES></EXTENSION>",
      "streets");
  EXPECT_NE(first.find("name=\"streets.NAME\""), std::string::npos) << first;
  EXPECT_NE(first.find("subfields=\"streets.NAME streets.TYPE\""), std::string::npos) << first;
  EXPECT_EQ(first.find("streets.streets"), std::string::npos) << first;
}

TEST_F(LayerExtensionTest, ShapeFieldBecomesTheMarker) {
  const std::string xml =
      "<EXTENSION type='StoredQuery'><STOREDQUERIES><STOREDQUERY name='q'>"
      "<SQVAR><FIELD name='shape' type='1'/></SQVAR><SQVAR><FIELD name='NAME' type='1'/></SQVAR>"
      "</STOREDQUERY></STOREDQUERIES></EXTENSION>";
  VemRef<CKxlStoredQueryExtension> stored;
  ASSERT_EQ(readElement(xml, &context, stored, CVemUString()), 1);
  stored->replaceShapeField(CVemUString("SHAPE"));
  const std::string text = writtenKxl(stored.get());
  EXPECT_NE(text.find("<FIELD name=\"#SHAPE#\" type=\"1\" />"), std::string::npos) << text;
  EXPECT_NE(text.find("<FIELD name=\"NAME\" type=\"1\" />"), std::string::npos) << text;

  // With a qualifier the held name carries it, and only a qualified shape name matches.
  VemRef<CKxlStoredQueryExtension> qualified;
  ASSERT_EQ(readElement(xml, &context, qualified, CVemUString("roads")), 1);
  qualified->replaceShapeField(CVemUString("SHAPE"));
  EXPECT_NE(writtenKxl(qualified.get()).find("name=\"roads.shape\""), std::string::npos);
  qualified->replaceShapeField(CVemUString("ROADS.SHAPE"));
  EXPECT_NE(writtenKxl(qualified.get()).find("name=\"#SHAPE#\""), std::string::npos);
}

TEST_F(LayerExtensionTest, StoredQueriesMarkTheShapeFieldInTheirQueries) {
  VemRef<IKxlObject> extension;
  ASSERT_EQ(readExtension("<EXTENSION type='storedquery'><STOREDQUERIES><STOREDQUERY name='q'>"
                          "<QUERY subfields='NAME shape ID' where='ID = 1'/><QUERY subfields='SECOND'/>"
                          "<SQVAR name='v'><FIELD name='Shape' type='1'/></SQVAR></STOREDQUERY></STOREDQUERIES>"
                          "</EXTENSION>",
                          extension),
            1);
  VemRef<IKxlStoredQueryExtension> stored =
      VemRef<IKxlStoredQueryExtension>::query(extension.get(), IID_IKxlStoredQueryExtension);
  ASSERT_TRUE(stored);
  const std::string before = writtenKxl(stored.get());
  EXPECT_EQ(before.find("SECOND"), std::string::npos) << before;  // only the first QUERY is read
  stored->replaceShapeField(CVemUString("SHAPE"));
  const std::string text = writtenKxl(stored.get());
  EXPECT_NE(text.find("subfields=\"NAME #SHAPE# ID\""), std::string::npos) << text;
  EXPECT_NE(text.find("<FIELD name=\"#SHAPE#\""), std::string::npos) << text;
  EXPECT_TRUE(xmllintAccepts(text)) << text;
  VemRef<IKxlObject> again;
  ASSERT_EQ(readExtension(text, again), 1) << text;
  EXPECT_EQ(writtenKxl(again.get()), text);
}

TEST_F(LayerExtensionTest, FailedSqVarStillHoldsItsField) {
  VemRef<CKxlSQVar> variable;
  EXPECT_EQ(readElement("<SQVAR><FIELD name='f'/></SQVAR>", &context, variable, CVemUString()), KXL_FIELD_TYPENOTFOUND);
  VemRef<IKxlField> field(variable->getField());
  ASSERT_TRUE(field);
  EXPECT_EQ(utf8(field->getName()->getString()), "f");
}

TEST_F(LayerExtensionTest, GeocodeStyleGetters) {
  VemRef<IKxlObject> extension;
  ASSERT_EQ(readExtension(kGeocode, extension), 1);
  VemRef<IKxlGeocodeExtension> geocode = VemRef<IKxlGeocodeExtension>::query(extension.get(), IID_IKxlGeocodeExtension);
  ASSERT_TRUE(geocode);
  EXPECT_EQ(utf8(geocode->getName()->getString()), "US_ADDR");
  EXPECT_EQ(geocode->getSpellingSensitivity()->getLong(), 80);
  EXPECT_DOUBLE_EQ(geocode->getSideOffset()->getDouble(), 2.5);
  EXPECT_EQ(names<IKxlGCField>(geocode->getGCFields()), "NAME|ZIPCODE");
}

}  // namespace
