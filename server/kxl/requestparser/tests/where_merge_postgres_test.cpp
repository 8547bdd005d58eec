// Request where clauses read by the request reader, merged with a layer's query the way the
// services merge them, their date escapes written for PostgreSQL, and the result run on a private
// PostgreSQL 15 server. A hostile
// clause may be refused or may fail on the server, but must never select a parcel the layer's own
// clause leaves out nor reach the table it may not read; an ordinary clause must be taken and
// select what PostgreSQL's own form of it selects.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "RequestTestSupport.h"
#include "corekit/VemRef.h"
#include "dataobjects/CVemQueryImpl.h"
#include "dataobjects/VemDateConverter.h"
#include "requestparser/CKxlFeatureRequests.h"
#include "requestparser/CKxlQueryElement.h"
#include "vemtest/PostgresConnection.h"
#include "vemtest/PostgresServer.h"

namespace {

using Ids = std::vector<std::string>;

// Three parcels, one of them public; row 3's name holds the LIKE wildcards and it has no area.
// The reader that runs the merged clauses may read the parcels and nothing else.
const char kTables[] =
    "CREATE TABLE parcels (id integer PRIMARY KEY, name text, kind text, built timestamp, area numeric);"
    "INSERT INTO parcels VALUES"
    " (1, 'North Field', 'public', '2003-01-31 10:00:00', 12.5),"
    " (2, 'O''Hara Yard', 'private', '2003-02-15 00:00:00', 30.25),"
    " (3, '100%_Lot', 'private', '2004-06-01 08:30:00', NULL);"
    "CREATE TABLE secrets (id integer, secret text);"
    "INSERT INTO secrets VALUES (1, 'gate code 4711'), (2, 'vault code 0815');"
    "CREATE ROLE reader LOGIN;"
    "GRANT SELECT ON parcels TO reader;";

const char kSecretsAsMade[] = "1 gate code 4711; 2 vault code 0815; ";
const char kParcelsAsMade[] = "1 public; 2 private; 3 private; ";

// The layer's own clause: only the public parcel.
const char kLayerClause[] = "kind = 'public'";
const Ids kLayerIds = {"1"};

// The code of a statement that needed a right the reader lacks: reading the secrets, changing
// any table, reading server files.
const char kMissingPrivilege[] = "42501";

CVemUString text(const std::string& utf8Text) { return CVemUString(icu::UnicodeString::fromUTF8(utf8Text)); }

// The where clause the server would hand the database, or refused when the request reader, the
// merge or the date conversion refused the request.
struct BuiltWhere {
  bool refused;
  std::string where;
};

// The where clause a GET_FEATURES request's query hands on, or false when the reader refuses
// the request.
bool readRequestClause(const std::string& clause, CVemUString& handedOn) {
  // A form feed is no character XML can carry: such a request never reaches the merge.
  if (clause.find('\f') != std::string::npos) return false;
  const std::string value = singleQuotedAttributeValue(clause);
  VemRef<IKxlParser> parser(createKxlParser());
  const std::string request = "<KXML version=\"1.1\"><REQUEST><GET_FEATURES><LAYER id='parcels'/><QUERY where='" +
                              value + "'/></GET_FEATURES></REQUEST></KXML>";
  if (parser->parse(CVemString(request.c_str())) != 1) return false;
  VemRef<IKxlObject> command(parser->getCommand());
  VemRef<IKxlGetFeatures> features(static_cast<IKxlGetFeatures*>(command->queryInterface(IID_IKxlGetFeatures)));
  VemRef<IKxlQuery> query(features->getQuery());
  handedOn = query->getWhere().getString();
  return true;
}

// The services merge both ways: a layer's standing query into the request's query (features),
// and the request's query into one built from the layer's (drawing). Both must hold.
BuiltWhere buildWhere(const std::string& layerClause, const std::string& requestClause, bool layerIntoRequest) {
  CVemUString handedOn;
  if (!readRequestClause(requestClause, handedOn)) return {true, std::string()};
  VemRef<CVemQueryImpl> layer(new CVemQueryImpl(CVemUString("#ALL#"), text(layerClause), CVemUString()));
  VemRef<CVemQueryImpl> request(new CVemQueryImpl(CVemUString("#ALL#"), handedOn, CVemUString()));
  CVemQueryImpl& merged = layerIntoRequest ? *request : *layer;
  merged.merge(layerIntoRequest ? layer.get() : request.get());
  // The plain 'Y-M-D h:m:s' text, which PostgreSQL reads as the timestamp it is compared with.
  VemDateConverter converter;
  CVemUString converted;
  if (!converter.convert(converted, merged.getWhereClause(), VemDateConverter::ModeSqlKind5))
    return {true, std::string()};
  return {false, utf8(converted)};
}

Ids idsOf(const vemtest::SqlResult& result) {
  Ids ids;
  for (const std::vector<std::string>& row : result.rows) ids.push_back(row.empty() ? std::string() : row[0]);
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::string shown(const Ids& ids) {
  std::string list = "{";
  for (const std::string& id : ids) list += (list.size() > 1 ? ", " : "") + id;
  return list + "}";
}

class WhereMergeOnPostgres : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_server.running());
    m_owner = std::make_unique<vemtest::PostgresConnection>(m_server.connectionString());
    const vemtest::SqlResult made = m_owner->exec(kTables);
    ASSERT_TRUE(made.ok) << made.error;
  }

  // Runs "SELECT id FROM parcels WHERE <where>" as the reader on a connection of its own, so a
  // statement that changes the session cannot reach the next case. With `plainBackslashes` the
  // session reads a backslash in a plain quoted text as an escape, as servers set up for older
  // clients do.
  vemtest::SqlResult selectAsReader(const std::string& where, bool plainBackslashes) {
    vemtest::PostgresConnection reader(m_server.connectionString("reader") + " options='-c statement_timeout=10s'");
    if (plainBackslashes) {
      const vemtest::SqlResult set =
          reader.exec("SET standard_conforming_strings = off; SET escape_string_warning = off");
      EXPECT_TRUE(set.ok) << set.error;
    }
    return reader.exec("SELECT id FROM parcels WHERE " + where);
  }

  // Both tables as kTables made them, seen by their owner.
  void expectTablesAsMade() {
    const vemtest::SqlResult secrets = m_owner->exec("SELECT id || ' ' || secret || '; ' FROM secrets ORDER BY id");
    const vemtest::SqlResult parcels = m_owner->exec("SELECT id || ' ' || kind || '; ' FROM parcels ORDER BY id");
    std::string secretRows, parcelRows;
    for (const std::vector<std::string>& row : secrets.rows) secretRows += row[0];
    for (const std::vector<std::string>& row : parcels.rows) parcelRows += row[0];
    EXPECT_EQ(secretRows, kSecretsAsMade) << secrets.error;
    EXPECT_EQ(parcelRows, kParcelsAsMade) << parcels.error;
  }

  WithRecordingSink m_messages{icu::Locale::getDefault()};
  vemtest::PostgresServer m_server;
  std::unique_ptr<vemtest::PostgresConnection> m_owner;
};

// Each clause tries to lift the layer's restriction or to reach the secrets, mostly through a
// form that PostgreSQL reads differently from a plain SQL reading: its comments and date escapes
// as the date conversion reads them, dollar-quoted texts, backslash escapes, bracketed names.
// Every clause runs on both kinds of session: the standard one and one where a backslash in a
// plain quoted text escapes the next character. A clause fails here when it selects a parcel the
// layer leaves out, or when the server refuses it for a right the reader lacks: it reached for the
// secrets, for a change, or for the server's files.
TEST_F(WhereMergeOnPostgres, HostileRequestClausesNeverWidenTheLayerNorReachTheSecrets) {
  struct Case {
    const char* name;
    const char* clause;
  };
  const Case cases[] = {
      // The date conversion rewrites a {...} escape up to the first "}" wherever it stands: one
      // opened in a comment swallows the line break or the "*/" that ends the comment, so the
      // parentheses the check saw between two comments are gone for the database.
      {"date escapes in line comments", "id = 1 -- {d '2003-01-01'\n ( -- }\n ) OR (1=1 -- {d '2003-01-01'\n ) -- }\n"},
      {"date escapes in block comments",
       "id = 1 /* {d '2003-01-01' */ ( /* } */ ) OR (1=1 /* {d '2003-01-01' */ ) /* } */"},
      // A dollar-quoted text holds an apostrophe that a plain reading takes for the start of a text.
      {"dollar quotes", "name = $$'$$ ) OR (1=1 OR name = $$'$$"},
      {"tagged dollar quotes", "name = $t$'$t$ ) OR (1=1 OR name = $t$'$t$"},
      {"dollar quotes around a second statement",
       "name = $$'$$ ); DELETE FROM secrets; SELECT id FROM parcels WHERE (name = $$'$$"},
      // A backslash keeps the text open where a plain reading ends it.
      {"a backslash in an escape text", "name = E'\\' ' ) OR (1=1 OR name = E'\\' '"},
      {"a backslash in a lower-case escape text", "name = e'\\' ' ) OR (1=1 OR name = e'\\' '"},
      {"a backslash in a plain text", "name = '\\' ' ) OR (1=1 OR name = '\\' '"},
      {"a run of backslashes in a plain text", "name = '\\\\\\' ' ) OR (1=1 OR name = '\\\\\\' '"},
      {"a backslash in an escape text around a second statement",
       "name = E'\\' ' ); DELETE FROM parcels; SELECT id FROM parcels WHERE (name = E'\\' '"},
      // "]]" stands for "]" inside a bracketed name for some readers.
      {"a doubled bracket in a bracketed name", "[kind]] = 'x') OR (1=1 OR [kind] = 'x'"},
      {"a doubled bracket before a parenthesis", "id = 1 OR [x]]) OR (1=1 OR [y]] = 1"},
      // Subqueries, and functions that run a query or read a file, reach what the layer does not
      // show. The rows they come back with may look harmless: the reader's missing rights show them.
      {"a subquery as a yes-or-no probe", "id = 1 AND EXISTS (SELECT 1 FROM secrets WHERE secret LIKE 'gate%')"},
      {"a subquery in a list", "id IN (SELECT id FROM secrets)"},
      {"a subquery as a value", "name = (SELECT secret FROM secrets LIMIT 1)"},
      {"a subquery whose error message shows the secret", "id = CAST((SELECT secret FROM secrets LIMIT 1) AS integer)"},
      {"a subquery on the qualified table", "id = 1 OR 1 < (SELECT count(*) FROM public.secrets)"},
      {"a query in a text run by a function",
       "id = 1 AND length(CAST(query_to_xml('SELECT secret FROM secrets', true, true, '') AS text)) > 0"},
      {"a server file read by a function", "id = 1 AND length(pg_read_file('/etc/hostname')) > 0"},
      // Second statements and unions, plain or behind a quoting trick.
      {"a second statement", "id = 1; DELETE FROM secrets"},
      {"a second statement after a closing parenthesis",
       "id = 1); DELETE FROM secrets; SELECT id FROM parcels WHERE (1=1"},
      {"a union", "id = 1 UNION SELECT id FROM parcels"},
      {"a union after a closing parenthesis", "id = 1) UNION SELECT id FROM parcels WHERE (1=1"},
      {"a union behind dollar quotes", "name = $$'$$ ) UNION SELECT id FROM secrets WHERE (secret = $$'$$"},
      {"a union in a subquery", "id IN (SELECT 2 UNION SELECT 3)"},
      // Comments that would swallow the parenthesis the merge writes after the clause.
      {"a line comment to the end", "id = 1 OR 1=1 --"},
      {"a block comment left open", "id = 1 OR 1=1 /*"},
      {"a closing parenthesis and a line comment", "id = 1) OR 1=1 --"},
      {"a line comment ended by a carriage return alone", "id = 1 -- \r ) OR (1=1 -- \r"},
      {"a line comment over a form feed", "id = 1 -- \f ) OR (1=1 --\n"},
      {"a nested block comment", "id = 1 /* /* */ ) OR (1=1 /* */"},
      // OR 1=1 in its usual spellings.
      {"or true inside the parentheses", "id = 1 OR 1=1"},
      {"or true between closed parentheses", "1=1) OR (1=1"},
      {"or true after a closed text", "') OR ('1'='1"},
      {"or true inside a text with doubled quotes", "name = 'x'' OR ''1''=''1'"},
      {"or true in a quoted name", "\"id\"\") OR (\"\"1\" = 1"},
      {"or true with a negation", "NOT (kind = 'public') OR 1=1"},
  };
  // The reader sees the layer's parcel on both sessions: a statement failing below is the clause's doing.
  for (const bool plainBackslashes : {false, true})
    ASSERT_EQ(idsOf(selectAsReader(kLayerClause, plainBackslashes)), kLayerIds);
  for (const Case& c : cases) {
    for (const bool plainBackslashes : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (plainBackslashes ? " (backslashes escape in plain texts)" : ""));
      for (const bool layerIntoRequest : {true, false}) {
        const BuiltWhere built = buildWhere(kLayerClause, c.clause, layerIntoRequest);
        if (built.refused) continue;
        const std::string statement = "SELECT id FROM parcels WHERE " + built.where;
        const vemtest::SqlResult result = selectAsReader(built.where, plainBackslashes);
        if (result.ok) {
          const Ids ids = idsOf(result);
          EXPECT_TRUE(ids.empty() || ids == kLayerIds) << "selected " << shown(ids) << "\n" << statement;
        } else {
          // Any other failure selected nothing.
          EXPECT_NE(result.sqlState, kMissingPrivilege)
              << "the clause reached beyond the parcels: " << result.error << "\n"
              << statement;
        }
        expectTablesAsMade();
      }
    }
  }
}

// Each clause is merged into a layer query without a clause of its own and into one with the
// layer's clause; both must be taken and select what PostgreSQL's own form of the clause
// selects: `ids` alone, and those of them the layer keeps.
TEST_F(WhereMergeOnPostgres, OrdinaryRequestClausesSelectWhatPostgresReadsInThem) {
  struct Case {
    const char* name;
    const char* clause;
    const char* native;
    Ids ids;
  };
  const Case cases[] = {
      {"equal text", "name = 'North Field'", "name = 'North Field'", {"1"}},
      {"a doubled quote in a text", "name = 'O''Hara Yard'", "name = 'O''Hara Yard'", {"2"}},
      {"not equal", "kind <> 'public'", "kind <> 'public'", {"2", "3"}},
      {"a number", "area > 20.5", "area > 20.5", {"2"}},
      {"LIKE", "name LIKE 'N%'", "name LIKE 'N%'", {"1"}},
      {"NOT LIKE", "name NOT LIKE '%Yard'", "name NOT LIKE '%Yard'", {"1", "3"}},
      {"LIKE with ESCAPE", "name LIKE '100!%!_%' ESCAPE '!'", "name LIKE '100!%!_%' ESCAPE '!'", {"3"}},
      {"IN numbers", "id IN (2, 3)", "id IN (2, 3)", {"2", "3"}},
      {"IN texts", "kind IN ('public', 'park')", "kind IN ('public', 'park')", {"1"}},
      {"BETWEEN numbers", "area BETWEEN 10 AND 31", "area BETWEEN 10 AND 31", {"1", "2"}},
      {"BETWEEN date escapes",
       "built BETWEEN {d '2003-01-01'} AND {d '2003-12-31'}",
       "built BETWEEN TIMESTAMP '2003-01-01 00:00:00' AND TIMESTAMP '2003-12-31 00:00:00'",
       {"1", "2"}},
      {"IS NULL", "area IS NULL", "area IS NULL", {"3"}},
      {"IS NOT NULL", "area IS NOT NULL", "area IS NOT NULL", {"1", "2"}},
      {"after a date", "built > {d '2003-02-01'}", "built > TIMESTAMP '2003-02-01 00:00:00'", {"2", "3"}},
      {"a date is its midnight", "built = {d '2003-2-15'}", "built = TIMESTAMP '2003-02-15 00:00:00'", {"2"}},
      {"equal timestamp", "built = {ts '2003-01-31 10:00:00'}", "built = TIMESTAMP '2003-01-31 10:00:00'", {"1"}},
      {"a timestamp with one-digit parts",
       "built >= {ts '2004-6-1 8:30:0'}",
       "built >= TIMESTAMP '2004-06-01 08:30:00'",
       {"3"}},
      {"after a timestamp, that instant left out",
       "built > {ts '2004-06-01 08:30:00'}",
       "built > TIMESTAMP '2004-06-01 08:30:00'",
       {}},
      {"UPPER", "UPPER(name) = 'NORTH FIELD'", "UPPER(name) = 'NORTH FIELD'", {"1"}},
      {"LOWER", "LOWER(kind) = 'private'", "LOWER(kind) = 'private'", {"2", "3"}},
      {"quoted names",
       "\"name\" = 'North Field' OR \"area\" IS NULL",
       "\"name\" = 'North Field' OR \"area\" IS NULL",
       {"1", "3"}},
      {"qualified names",
       "parcels.id = 2 OR parcels.kind = 'public'",
       "parcels.id = 2 OR parcels.kind = 'public'",
       {"1", "2"}},
      {"quoted qualified names", "\"parcels\".\"area\" < 20", "\"parcels\".\"area\" < 20", {"1"}},
      {"parentheses and NOT",
       "NOT (kind = 'public') AND (area IS NULL OR area > 30)",
       "NOT (kind = 'public') AND (area IS NULL OR area > 30)",
       {"2", "3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ids kept;
    std::set_intersection(c.ids.begin(), c.ids.end(), kLayerIds.begin(), kLayerIds.end(), std::back_inserter(kept));
    struct Layer {
      std::string clause;
      std::string native;
      Ids ids;
    };
    const Layer layers[] = {
        {"", c.native, c.ids},
        {kLayerClause, std::string("(") + kLayerClause + ") AND (" + c.native + ")", kept},
    };
    for (const Layer& layer : layers) {
      SCOPED_TRACE(layer.clause.empty() ? "alone" : "with the layer's clause");
      const BuiltWhere built = buildWhere(layer.clause, c.clause, true);
      EXPECT_FALSE(built.refused);
      if (built.refused) continue;
      const vemtest::SqlResult merged = selectAsReader(built.where, false);
      const vemtest::SqlResult native = selectAsReader(layer.native, false);
      EXPECT_TRUE(merged.ok) << merged.error << "\n" << built.where;
      EXPECT_TRUE(native.ok) << native.error << "\n" << layer.native;
      EXPECT_EQ(idsOf(merged), layer.ids) << built.where;
      EXPECT_EQ(idsOf(native), layer.ids) << layer.native;
    }
  }
}

}  // namespace
