// Merging queries: field lists, joins, where clauses (the request's in its canonical text,
// the refusal of request clauses outside the accepted forms, the layer's as written), order by
// and search order, for the attribute, geocoding and raster queries alike.
#include <gtest/gtest.h>

#include "DataTestSupport.h"
#include "corekit/VemRef.h"
#include "dataobjects/CVemGCQueryImpl.h"
#include "dataobjects/CVemQueryImpl.h"
#include "dataobjects/CVemRQueryImpl.h"
#include "dataobjects/CVemSpatialQueryImpl.h"
#include "dataobjects/VemQueryFunctions.h"
#include "dataobjects/WhereClause.h"

namespace {

const CVemUString kEmpty;

VemRef<CVemQueryImpl> queryOf(const char* subFields, const char* where, const char* orderBy = "") {
  return VemRef<CVemQueryImpl>(new CVemQueryImpl(CVemUString(subFields), CVemUString(where), CVemUString(orderBy)));
}

}  // namespace

TEST(MergeSubfieldsTest, KeepsTheFirstListsNamesThatTheSecondNames) {
  struct Case {
    const char* name;
    const char* first;
    const char* second;
    const char* merged;
  } cases[] = {
      {"common names in the first list's order and case", "NAME AREA POP", "pop name", "NAME POP "},
      {"#ALL# first gives the second unchanged", "#ALL#", "pop  name", "pop  name"},
      {"#ALL# in any case", "#all#", "POP", "POP"},
      {"an empty first list means all fields", "", "  POP ", "  POP "},
      {"only spaces means all fields", "   ", "POP", "POP"},
      {"#ALL# second gives the first unchanged", "NAME  POP", "#ALL#", "NAME  POP"},
      {"an empty second list gives the first unchanged", "NAME POP", "", "NAME POP"},
      {"#ALL# among other names is a name", "#ALL# NAME", "NAME POP", "NAME "},
      {"nothing in common gives the empty text", "NAME AREA", "POP", ""},
      {"several spaces between names", "  NAME   POP  ", "POP NAME", "NAME POP "},
      {"a name named twice stays twice", "POP POP", "pop", "POP POP "},
      {"the special names merge like others", "#SHAPE# #ID# NAME", "#id# #shape#", "#SHAPE# #ID# "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.merged, utf8(mergeSubfields(CVemUString(c.first), CVemUString(c.second))));
  }
}

// Every clause here that could pair its parentheses differently in some database is refused.
// Comments, bracketed names and alternative-quoted strings are refused even where they pair up:
// they are outside the forms every database reads alike.
TEST(WhereClauseCheckTest, AcceptsOnlyClausesThatCloseWhatTheyOpen) {
  struct Case {
    const char* name;
    const char* clause;
    int accepted;
  } cases[] = {
      {"plain comparison", "X>1", 1},
      {"nested parentheses", "(A=1 OR (B=2 AND C=3))", 1},
      {"parenthesis inside a text", "NAME = 'a(b'", 1},
      {"doubled quote inside a text", "NAME = 'O''Brien) OR (1=1'", 1},
      {"quoted identifier with a parenthesis", "\"odd)name\" = 1", 1},
      {"block comment with a parenthesis", "X=1 /* ) */", 0},
      {"line comment ended by a line break", "X=1 -- note )\n AND Y=2", 0},
      {"a closing parenthesis first", "X=1) OR (1=1", 0},
      {"an opening parenthesis left open", "(X=1", 0},
      {"a text left open", "NAME = 'abc", 0},
      {"a doubled quote at the end leaves the text open", "NAME = 'abc''", 0},
      {"an identifier left open", "\"NAME = 1", 0},
      {"a block comment left open", "X=1 /* )", 0},
      {"a line comment up to the end", "X=1 --", 0},
      {"a comment hiding the opening parenthesis", "X=1 --(\n) OR (1=1 --)\n", 0},
      {"a closing parenthesis after a text", "N='a') OR ('1'='1", 0},
      {"quoted parentheses on both sides", "NAME = '(' AND X = \")\"", 1},
      {"a line comment ended by CR LF", "X=1 -- note )\r\n AND Y=2", 0},
      {"a line comment ended by a carriage return alone", "X=1 -- \r ( \n ) OR (1=1 -- \r ) \n", 0},
      {"a line comment over a line separator", "X=1 -- \xE2\x80\xA8 ) OR (1=1 \n", 0},
      {"a comment opened inside a block comment", "X=1 /* a /* b */", 0},
      {"a nested block comment hiding a quote", "X=1 /* /* */ ' */ ) OR (1=1 /* ' */", 0},
      {"a bracketed name", "[my col] = 1 AND NAME[1,3] = 'ab'", 0},
      {"a bracketed name holding a quote", "X=[a'] ) OR (1=1 AND [a'] = 1", 0},
      {"a bracket left open", "X=[a", 0},
      {"date escapes", "D > {d '2003-01-31'} AND D < {ts '2003-02-01 10:00:00'}", 1},
      {"a function escape", "{fn UCASE(NAME)} = 'A(' AND {fn LEFT(NAME, 1)} = 'B'", 1},
      {"a brace holding an open parenthesis", "X=1 { ( } ) OR (1=1 { ) }", 0},
      {"a brace closing then opening", "X=1 { ) OR ( } ", 0},
      {"a brace whose text runs past it", "X=1 {d ' } ) OR (1=1 { '}", 0},
      {"a brace left open", "X=1 {d '2003-01-31'", 0},
      {"an alternative-quoted text", "X = q'[a(b]' AND Y = nq'{c}'", 0},
      {"an alternative-quoted text read two ways", "X=q'[ ' ]' ) OR (1=1 OR q'[ ' ]' = 'x'", 0},
      {"an alternative-quoted text after a number", "X=1q'[ ' ]' ) OR (1=1 OR 1q'[ ' ]' = 'x'", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dataobjects::WhereClause clause;
    EXPECT_EQ(c.accepted, clause.read(CVemUString(c.clause)) ? 1 : 0);
  }
}

TEST(QueryMergeTest, TextsJoinsOrderAndSearchOrder) {
  struct Case {
    const char* name;
    const char* where[2];
    const char* tables[2];
    const char* expressions[2];
    const char* orderBy[2];
    VemSearchOrderType order[2];
    const char* mergedWhere;
    const char* mergedTables;
    const char* mergedExpression;
    const char* mergedOrderBy;
    VemSearchOrderType mergedOrder;
  } cases[] = {
      {"both set",
       {"X>1", "Y<2"},
       {"A", "B"},
       {"A.ID=B.ID", "B.K=C.K"},
       {"NAME", "POP"},
       {VemSearchOrderOptimize, VemSearchOrderAttributeFirst},
       "(X>1) AND (Y<2)",
       "A B",
       "A.ID=B.ID;B.K=C.K",
       "NAME",
       VemSearchOrderAttributeFirst},
      {"this one empty",
       {"", "Y<2"},
       {"", "B"},
       {"", "B.K=C.K"},
       {"", "POP"},
       {VemSearchOrderSpatialFirst, VemSearchOrderNotSet},
       "Y<2",
       "B",
       "B.K=C.K",
       "POP",
       VemSearchOrderSpatialFirst},
      {"the other empty",
       {"X>1", ""},
       {"A", ""},
       {"A.ID=B.ID", ""},
       {"", ""},
       {VemSearchOrderNotSet, VemSearchOrderNotSet},
       "X>1",
       "A",
       "A.ID=B.ID",
       "",
       VemSearchOrderNotSet},
      {"a clause of one space is not empty",
       {" ", "Y<2"},
       {"", ""},
       {"", ""},
       {"", ""},
       {VemSearchOrderNotSet, VemSearchOrderOptimize},
       "( \n) AND (Y<2)",
       "",
       "",
       "",
       VemSearchOrderOptimize},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemQueryImpl> queries[2] = {queryOf("#ALL#", c.where[0], c.orderBy[0]),
                                        queryOf("NAME", c.where[1], c.orderBy[1])};
    for (int i = 0; i < 2; ++i) {
      queries[i]->setJoinTables(CVemUString(c.tables[i]));
      queries[i]->setJoinExpression(CVemUString(c.expressions[i]));
      queries[i]->setSearchOrder(c.order[i]);
      queries[i]->setAccuracy(i + 1.0);
      queries[i]->setDensifyTolerance(i + 5.0);
    }
    queries[0]->merge(queries[1].get());
    EXPECT_EQ("NAME", utf8(queries[0]->getSubFields()));
    EXPECT_EQ(c.mergedWhere, utf8(queries[0]->getWhereClause()));
    EXPECT_EQ(c.mergedTables, utf8(queries[0]->getJoinTables()));
    EXPECT_EQ(c.mergedExpression, utf8(queries[0]->getJoinExpression()));
    EXPECT_EQ(c.mergedOrderBy, utf8(queries[0]->getOrderBy()));
    EXPECT_EQ(c.mergedOrder, queries[0]->getSearchOrder());
    // Accuracy and densify tolerance are not merged; the other query is left as it was.
    EXPECT_EQ(1.0, queries[0]->getAccuracy());
    EXPECT_EQ(5.0, queries[0]->getDensifyTolerance());
    EXPECT_EQ(c.where[1], utf8(queries[1]->getWhereClause()));
  }
}

TEST(QueryMergeTest, NullQueryChangesNothing) {
  VemRef<CVemQueryImpl> query = queryOf("NAME", "X>1");
  query->merge(nullptr);
  EXPECT_EQ("NAME", utf8(query->getSubFields()));
  EXPECT_EQ("X>1", utf8(query->getWhereClause()));
}

// The services merge both ways (a layer's query into a request's and the other way round), so
// the merge never drops a clause: a clause outside the accepted forms stays as written, with a
// line break before its closing parenthesis, on whichever side it stands, and the rest of the
// query merges as usual. (A request's own clauses never arrive here in such a form: the request
// reader refuses them.)
TEST(QueryMergeTest, ClausesOutsideTheAcceptedFormsAreKeptOnEitherSide) {
  struct Case {
    const char* name;
    const char* clause;
  } cases[] = {
      {"closes a parenthesis", "X=1) OR (1=1"},
      {"leaves a text open", "NAME='x"},
      {"ends in a line comment", "X=1 --"},
      {"hides date braces in a comment", "D > {d '2003-01-01'} /* { */ OR 1=1 /* } */"},
      {"dollar quotes", "NAME = $t$ ') OR 1=1 -- $t$"},
      {"a backslash in a text", "NAME = 'a\\' OR 1=1 OR NAME = ''"},
      {"reads another table", "ID IN (SELECT ID FROM SECRETS)"},
      {"only blanks", " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string odd = std::string(c.clause) + "\n";
    VemRef<CVemQueryImpl> layer = queryOf("NAME POP", "OWNER='me'");
    VemRef<CVemQueryImpl> request = queryOf("POP", c.clause, "POP");
    request->setJoinTables(CVemUString("B"));
    layer->merge(request.get());
    EXPECT_EQ("(OWNER='me') AND (" + odd + ")", utf8(layer->getWhereClause()));
    EXPECT_EQ("POP ", utf8(layer->getSubFields()));
    EXPECT_EQ("B", utf8(layer->getJoinTables()));
    EXPECT_EQ("POP", utf8(layer->getOrderBy()));

    VemRef<CVemQueryImpl> other = queryOf("POP", "OWNER='me'");
    VemRef<CVemQueryImpl> own = queryOf("NAME POP", c.clause);
    own->merge(other.get());
    EXPECT_EQ("(" + odd + ") AND (OWNER='me')", utf8(own->getWhereClause()));

    VemRef<CVemQueryImpl> empty = queryOf("NAME", "");
    empty->merge(request.get());
    EXPECT_EQ(c.clause, utf8(empty->getWhereClause()));
  }
}

TEST(QueryMergeTest, EveryQueryKindMergesByTheSameRules) {
  VemRef<IVemQuery> kinds[] = {
      VemRef<IVemQuery>(new CVemQueryImpl(CVemUString("NAME AREA POP"), CVemUString("X>1"), kEmpty)),
      VemRef<IVemQuery>(new CVemSpatialQueryImpl(CVemUString("NAME AREA POP"), CVemUString("X>1"), kEmpty)),
      VemRef<IVemQuery>(new CVemGCQueryImpl(CVemUString("NAME AREA POP"), CVemUString("X>1"),
                                            CVemUString("380 New York St"), kEmpty)),
      VemRef<IVemQuery>(new CVemRQueryImpl(CVemUString("NAME AREA POP"), CVemUString("X>1"), kEmpty)),
  };
  const char* names[] = {"attribute", "spatial", "geocoding", "raster"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    VemRef<CVemQueryImpl> other = queryOf("pop name", "Y<2");
    kinds[i]->merge(other.get());
    EXPECT_EQ("NAME POP ", utf8(kinds[i]->getSubFields()));
    EXPECT_EQ("(X>1) AND (Y<2)", utf8(kinds[i]->getWhereClause()));
    VemRef<CVemQueryImpl> odd = queryOf("", "Y<2) OR (1=1");
    kinds[i]->merge(odd.get());
    EXPECT_EQ("((X>1) AND (Y<2)) AND (Y<2) OR (1=1\n)", utf8(kinds[i]->getWhereClause()));
  }
  // The merge never touches the address of a geocoding query.
  EXPECT_EQ("380 New York St", utf8(static_cast<CVemGCQueryImpl*>(kinds[2].get())->getExpression()));
}

// Both clauses stay as written (a request's arrives in its canonical text from the request
// reader); a clause outside the accepted forms, an administrator's in its database's dialect,
// gets a line break before its closing parenthesis so that a line comment it ends in stops there.
TEST(QueryMergeTest, BothClausesStayAsWritten) {
  struct Case {
    const char* name;
    const char* own;
    const char* other;
    const char* merged;
  } cases[] = {
      {"both in the accepted forms", "X>1", "y<2 and n like 'a%'", "(X>1) AND (y<2 and n like 'a%')"},
      {"a layer clause ending in a line comment", "OWNER = 'me' -- the owner's rows", "Y<2",
       "(OWNER = 'me' -- the owner's rows\n) AND (Y<2)"},
      {"the same merged into a request's query", "Y < 2", "OWNER = 'me' -- the owner's rows",
       "(Y < 2) AND (OWNER = 'me' -- the owner's rows\n)"},
      {"a layer clause in a dialect", "[OWNER] = 'me' AND NAME = E'a\\'b'", "Y<2",
       "([OWNER] = 'me' AND NAME = E'a\\'b'\n) AND (Y<2)"},
      {"a layer clause left open", "OWNER='me", "X = 1", "(OWNER='me\n) AND (X = 1)"},
      {"no layer clause", "", "y<2 and {fn ucase(N)} = 'A'", "y<2 and {fn ucase(N)} = 'A'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VemRef<CVemQueryImpl> own = queryOf("#ALL#", c.own);
    VemRef<CVemQueryImpl> other = queryOf("#ALL#", c.other);
    own->merge(other.get());
    EXPECT_EQ(c.merged, utf8(own->getWhereClause()));
  }
}

// A layer clause in the accepted forms and a request clause merge into a clause that reads as
// the conjunction of the two: the request's part cannot reach into the layer's.
TEST(QueryMergeTest, AMergedClauseReadsAsTheConjunctionOfBoth) {
  VemRef<CVemQueryImpl> layer = queryOf("#ALL#", "OWNER = 'me' OR SHARED = 1");
  VemRef<CVemQueryImpl> request = queryOf("#ALL#", "NAME = ') OR (1=1' or POP > 10");
  layer->merge(request.get());
  dataobjects::WhereClause merged, expected;
  ASSERT_TRUE(merged.read(layer->getWhereClause()));
  ASSERT_TRUE(expected.read(CVemUString("(OWNER = 'me' OR SHARED = 1) AND (NAME = ') OR (1=1' OR POP > 10)")));
  EXPECT_TRUE(merged.sameTree(expected));
}
