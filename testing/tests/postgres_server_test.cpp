// The private PostgreSQL server of the tests: its own folder, socket and database, no TCP, rows
// and errors through the connection, and nothing left behind at the end, a crash included.
#include <fcntl.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "vemtest/PostgresConnection.h"
#include "vemtest/PostgresServer.h"

namespace {

namespace fs = std::filesystem;

using Rows = std::vector<std::vector<std::string>>;

TEST(PostgresServer, RunsPrivatelyAndIsGoneAtTheEnd) {
  fs::path folder;
  std::string connection;
  {
    vemtest::PostgresServer server;
    ASSERT_TRUE(server.running());
    folder = server.folder();
    connection = server.connectionString();
    vemtest::PostgresConnection client(connection);
    const vemtest::SqlResult settings = client.exec(
        "SELECT current_database(), current_user, current_setting('server_version_num')::int / 10000, "
        "current_setting('listen_addresses'), current_setting('unix_socket_directories'), "
        "pg_encoding_to_char(encoding) FROM pg_database WHERE datname = current_database()");
    ASSERT_TRUE(settings.ok) << settings.error;
    const Rows expected = {{"vemtest", "vemtest", "15", "", (folder / "run").string(), "UTF8"}};
    EXPECT_EQ(settings.rows, expected);
  }
  EXPECT_FALSE(fs::exists(folder));
  bool connected = true;
  EXPECT_NONFATAL_FAILURE(connected = vemtest::PostgresConnection(connection).connected(),
                          "cannot connect to PostgreSQL");
  EXPECT_FALSE(connected);
}

TEST(PostgresServer, ServersSideBySideShareNothing) {
  vemtest::PostgresServer first, second;
  ASSERT_TRUE(first.running());
  ASSERT_TRUE(second.running());
  EXPECT_NE(first.folder(), second.folder());
  vemtest::PostgresConnection one(first.connectionString()), other(second.connectionString());
  ASSERT_TRUE(one.exec("CREATE TABLE mine (x integer)").ok);
  const vemtest::SqlResult seen = other.exec("SELECT count(*) FROM pg_class WHERE relname = 'mine'");
  ASSERT_TRUE(seen.ok) << seen.error;
  EXPECT_EQ(seen.rows, (Rows{{"0"}}));
}

TEST(PostgresConnection, GivesRowsAsTextsAndFailuresWithTheirCodes) {
  vemtest::PostgresServer server;
  ASSERT_TRUE(server.running());
  vemtest::PostgresConnection owner(server.connectionString());
  ASSERT_TRUE(owner
                  .exec("CREATE TABLE t (id integer, note text); INSERT INTO t VALUES (1, 'a''b'), (2, NULL); "
                        "CREATE ROLE guest LOGIN")
                  .ok);
  vemtest::PostgresConnection guest(server.connectionString("guest"));
  struct Case {
    const char* name;
    vemtest::PostgresConnection& connection;
    const char* sql;
    bool ok;
    Rows rows;
    std::string sqlState;
    std::string error;  // a part of the message
  };
  const Case cases[] = {
      {"rows in order, NULL as the empty text",
       owner,
       "SELECT id, note FROM t ORDER BY id",
       true,
       {{"1", "a'b"}, {"2", ""}},
       "",
       ""},
      {"a statement without rows", owner, "UPDATE t SET id = id", true, {}, "", ""},
      {"the last statement's rows", owner, "SELECT 1; SELECT id FROM t WHERE id = 2", true, {{"2"}}, "", ""},
      {"a syntax error", owner, "SELECT FROM WHERE", false, {}, "42601", "syntax error"},
      {"a missing table", owner, "SELECT * FROM nothing", false, {}, "42P01", "\"nothing\" does not exist"},
      {"a missing privilege", guest, "SELECT * FROM t", false, {}, "42501", "permission denied for table t"},
      {"a failing statement undoes the ones before it",
       owner,
       "DELETE FROM t; SELECT 1/0",
       false,
       {},
       "22012",
       "division by zero"},
      {"so nothing was deleted", owner, "SELECT count(*) FROM t", true, {{"2"}}, "", ""},
      {"a copy is no query", owner, "COPY t FROM STDIN", false, {}, "", "exchange of its own: PGRES_COPY_IN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const vemtest::SqlResult result = c.connection.exec(c.sql);
    EXPECT_EQ(result.ok, c.ok);
    EXPECT_EQ(result.rows, c.rows);
    EXPECT_EQ(result.sqlState, c.sqlState);
    EXPECT_NE(result.error.find(c.error), std::string::npos) << result.error;
  }
}

// Setup installs the server; a test never passes by skipping it.
TEST(PostgresServer, MissingProgramsFailTheTestNamingThem) {
  bool running = true;
  EXPECT_NONFATAL_FAILURE(
      {
        vemtest::PostgresServer server("/no/such/postgresql/bin");
        running = server.running();
      },
      "PostgreSQL 15 is not installed: cannot run /no/such/postgresql/bin/initdb");
  EXPECT_FALSE(running);
}

// A test program that dies without its destructors still leaves no server or folder behind.
TEST(PostgresServer, ATestProgramThatDiesLeavesNothingBehind) {
  // Closed on exec: the server the child starts must not hold the pipe open after the child is gone.
  int channel[2];
  ASSERT_EQ(::pipe2(channel, O_CLOEXEC), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(channel[0]);
    vemtest::PostgresServer* server = new vemtest::PostgresServer;
    const std::string folder = server->running() ? server->folder().string() : std::string();
    const ssize_t written = ::write(channel[1], folder.data(), folder.size());
    ::_exit(written == static_cast<ssize_t>(folder.size()) ? 0 : 1);
  }
  ::close(channel[1]);
  std::string folder;
  char buffer[256];
  for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;) folder.append(buffer, n);
  ::close(channel[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_FALSE(folder.empty()) << "the server did not start in the child";
  // The watcher polls once a second; a minute is far beyond it.
  for (int i = 0; i < 600 && fs::exists(folder); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(fs::exists(folder));
}

}  // namespace
