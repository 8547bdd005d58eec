// The where clauses and name lists of a REQUEST: hostile clauses refuse the request with their
// code and a message naming the clause and the reason, wherever a query stands; ordinary
// clauses reach the query in their canonical text; and the clauses of CONFIG and ADMIN
// documents, the administrator's, are taken as written.
#include "RequestTestSupport.h"
#include "requestparser/CKxlFeatureRequests.h"
#include "requestparser/CKxlQueryElement.h"
#include "requestparser/KxlResultCodes.h"

namespace {

std::string featuresWith(const std::string& queryAttributes) {
  return "<GET_FEATURES><LAYER id='rivers'/><SPATIALQUERY " + queryAttributes + "/></GET_FEATURES>";
}

class RequestTextsTest : public RequestTest {
 protected:
  std::string errorKey() { return static_cast<const char*>(parser->getErrorKey()); }
  std::string errorText() { return utf8(parser->getErrorText()); }
  // The where clause the GET_FEATURES command's query hands on.
  std::string handedOnWhere() {
    auto features = command<IKxlGetFeatures>(IID_IKxlGetFeatures);
    if (!features) return "(no command)";
    VemRef<IKxlQuery> query(features->getQuery());
    return query ? utf8(query->getWhere().getString()) : "(no query)";
  }
};

TEST_F(RequestTextsTest, HostileWhereClausesRefuseTheRequestNamingClauseAndReason) {
  struct Case {
    const char* name;
    std::string clause;
    const char* reason;
  } cases[] = {
      {"a comment holding the braces of a date escape", "D > {d '2003-01-01'} /* { */ OR 1=1 /* } */",
       "at position 22: a comment is not allowed"},
      {"dollar quoting", "NAME = $$') OR (1=1$$", "at position 8: a dollar sign is not allowed"},
      {"tagged dollar quoting", "NAME = $t$ ') OR 1=1 -- $t$", "at position 8: a dollar sign is not allowed"},
      {"an escaped string", "NAME = E'\\' OR 1=1 --'", "at position 8: a prefixed string or name is not allowed"},
      {"a backslash in a plain string", "NAME = 'a\\' OR 1=1 OR NAME = ''",
       "at position 10: a backslash is not allowed, also inside quotes: some databases read it as an escape"},
      {"a bracketed name", "[a]]b] = 1", "at position 1: a bracketed name is not allowed"},
      {"a subquery", "x IN (SELECT ID FROM SECRETS)", "at position 6: a subquery is not allowed"},
      {"a second statement", "X = 1; DROP TABLE T", "at position 6: a statement separator (;) is not allowed"},
      {"a union", "X = 1 UNION SELECT NAME FROM T", "at position 7: the keyword UNION is not allowed here"},
      {"an unknown function", "SLEEP(10) = 1", "at position 1: the function SLEEP is not one of the allowed functions"},
      {"a nesting bomb", std::string(100000, '(') + "A = 1", "at position 65: the clause nests deeper than 64 levels"},
      {"a string left open", "NAME = 'abc", "at position 8: the string is not closed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse(featuresWith("where='" + singleQuotedAttributeValue(c.clause) + "'")), KXL_QUERY_WHEREREFUSED);
    EXPECT_EQ(errorKey(), "KXL_QUERY_WHEREREFUSED");
    const std::string shown = c.clause.size() > 200 ? c.clause.substr(0, 200) + "..." : c.clause;
    EXPECT_EQ(errorText(), "The where clause \"" + shown + "\" of the request is refused " + c.reason + ".");
  }
}

// Every query of a request passes the same check, however deep it stands.
TEST_F(RequestTextsTest, EveryQueryOfARequestIsChecked) {
  const std::string hostile = "where='X = 1 -- note'";
  struct Case {
    const char* name;
    std::string command;
  } cases[] = {
      {"a plain query", "<GET_FEATURES><LAYER id='a'/><QUERY " + hostile + "/></GET_FEATURES>"},
      {"the query of a buffer's target layer",
       "<GET_FEATURES><LAYER id='a'/><SPATIALQUERY><BUFFER distance='5'><TARGETLAYER id='b'/><QUERY " + hostile +
           "/></BUFFER></SPATIALQUERY></GET_FEATURES>"},
      {"the query of a buffer in a filter",
       "<GET_FEATURES><LAYER id='a'/><SPATIALQUERY><SPATIALFILTER relation='area_intersection'>"
       "<ENVELOPE minx='0' miny='0' maxx='1' maxy='1'/><BUFFER distance='5'><SPATIALQUERY " +
           hostile + "/></BUFFER></SPATIALFILTER></SPATIALQUERY></GET_FEATURES>"},
      {"a layer definition of an image",
       "<GET_IMAGE><PROPERTIES><ENVELOPE minx='0' miny='0' maxx='1' maxy='1'/><LAYERLIST><LAYERDEF id='a'><QUERY " +
           hostile + "/></LAYERDEF></LAYERLIST></PROPERTIES></GET_IMAGE>"},
      {"a layer of the request's own",
       "<GET_IMAGE><PROPERTIES><ENVELOPE minx='0' miny='0' maxx='1' maxy='1'/></PROPERTIES>"
       "<LAYER type='featureclass' id='s'><DATASET name='s' workspace='w'/><SPATIALQUERY " +
           hostile + "/></LAYER></GET_IMAGE>"},
      {"a layer list of a layout", "<GET_LAYOUT><DATAFRAME id='a'><LAYERLIST><LAYERDEF id='1'><QUERY " + hostile +
                                       "/></LAYERDEF></LAYERLIST></DATAFRAME></GET_LAYOUT>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(parse(c.command), KXL_QUERY_WHEREREFUSED);
    EXPECT_EQ(errorText(),
              "The where clause \"X = 1 -- note\" of the request is refused at position 7: a comment is not allowed.");
  }
}

TEST_F(RequestTextsTest, OrdinaryWhereClausesAreHandedOnInTheirCanonicalText) {
  struct Case {
    const char* name;
    const char* clause;
    const char* canonical;
  } cases[] = {
      {"comparisons", "X=1 and Y<>'a' and Z!=2", "X = 1 AND Y <> 'a' AND Z <> 2"},
      {"like with escape", "NAME like 'a!%' escape '!'", "NAME LIKE 'a!%' ESCAPE '!'"},
      {"in and between", "C in (1,2) or P not between 1 and 2", "C IN (1, 2) OR P NOT BETWEEN 1 AND 2"},
      {"null tests", "A is null and B is not null", "A IS NULL AND B IS NOT NULL"},
      {"date escapes", "D>{d '2003-01-31'} and T<{ts '2003-02-01 10:00:00'}",
       "D > {d '2003-01-31'} AND T < {ts '2003-02-01 10:00:00'}"},
      {"function escape and calls", "{fn ucase(NAME)}=upper('a') and lower(N)='b'",
       "{fn UCASE(NAME)} = UPPER('a') AND LOWER(N) = 'b'"},
      {"quoted and qualified names", "\"Odd Name\"=1 and t.c=2", "\"Odd Name\" = 1 AND t.c = 2"},
      {"arithmetic and numbers", "(A+1)*-2 > 1.5e3", "(A + 1) * -2 > 1.5e3"},
      {"a string with a doubled quote", "NAME = 'O''Brien'", "NAME = 'O''Brien'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(parse(featuresWith("where='" + singleQuotedAttributeValue(c.clause) + "'")), KXL_SUCCESS) << errorText();
    EXPECT_EQ(handedOnWhere(), c.canonical);
  }
}

// The written request holds the clause in its canonical text, the line breaks and tabs of its
// strings as character references, so reading it again gives the same clause.
TEST_F(RequestTextsTest, AClauseWithLineBreaksAndTabsSurvivesARoundTrip) {
  const std::string clause = "A = 1\n\tAND B = 'x\ty\nz'\r\nAND C = 2";
  const std::string written = roundTrip(featuresWith("where='" + singleQuotedAttributeValue(clause) + "'"));
  EXPECT_NE(written.find("B = &apos;x&#9;y&#10;z&apos;"), std::string::npos) << written;
  EXPECT_EQ(handedOnWhere(), "A = 1 AND B = 'x\ty\nz' AND C = 2");
}

TEST_F(RequestTextsTest, NameListsHoldingMoreThanNamesRefuseTheRequest) {
  struct Case {
    const char* attribute;
    const char* value;
    const char* reason;
  } cases[] = {
      {"jointables", "a, (SELECT * FROM secrets) s", "at position 4: a name is expected here"},
      {"joinexpression", "a.id = b.id OR 1=1", "at position 13: the keyword OR is not allowed here"},
      {"order_by", "NAME; DROP TABLE T", "at position 5: a statement separator (;) is not allowed"},
      {"subfields", "NAME (SELECT", "at position 6: a name is expected here"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.attribute);
    EXPECT_EQ(parse(featuresWith(std::string(c.attribute) + "='" + singleQuotedAttributeValue(c.value) + "'")),
              KXL_QUERY_NAMEREFUSED);
    EXPECT_EQ(errorKey(), "KXL_QUERY_NAMEREFUSED");
    EXPECT_EQ(errorText(), std::string("The ") + c.attribute + " attribute \"" + c.value +
                               "\" of the request may hold names only; it is refused " + c.reason + ".");
  }
  EXPECT_EQ(parse(featuresWith("jointables='a b' joinexpression='a.id=b.id' order_by='NAME DESC' "
                               "subfields='NAME #SHAPE#'")),
            KXL_SUCCESS);
}

// A CONFIG's layer clauses and an ADMIN command's are the administrator's: they may use their
// database's dialect. The parser tells each document apart, also after another kind.
TEST_F(RequestTextsTest, ConfigAndAdminClausesAreTakenAsWritten) {
  const std::string dialect = "where=\"[OWNER] = 'me' -- rows of the owner\" order_by='NAME; x'";
  const std::string config =
      "<KXML><CONFIG><MAP><PROPERTIES><ENVELOPE minx='0' miny='0' maxx='1' maxy='1'/>"
      "</PROPERTIES><WORKSPACES><SHAPEWORKSPACE name='w' directory='d'/></WORKSPACES>"
      "<LAYER type='featureclass' id='a'><DATASET name='a' workspace='w'/><QUERY " +
      dialect + "/></LAYER></MAP></CONFIG></KXML>";
  const std::string admin =
      "<KXML><ADMIN><ADDSERVICE name='s'>" + config.substr(6, config.size() - 13) + "</ADDSERVICE></ADMIN></KXML>";
  const std::string hostileRequest = request(featuresWith(dialect));
  EXPECT_EQ(parser->parse(CVemString(config.c_str())), KXL_SUCCESS) << errorText();
  EXPECT_EQ(parser->parse(CVemString(hostileRequest.c_str())), KXL_QUERY_WHEREREFUSED);
  EXPECT_EQ(parser->parse(CVemString(admin.c_str())), KXL_SUCCESS) << errorText();
  EXPECT_NE(written().find("where=\"[OWNER] = &apos;me&apos; -- rows of the owner\""), std::string::npos) << written();
  EXPECT_EQ(parser->parse(CVemString(hostileRequest.c_str())), KXL_QUERY_WHEREREFUSED);
}

}  // namespace
