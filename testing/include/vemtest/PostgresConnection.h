// A libpq connection for tests: statements go to the server as text and the rows come back as
// texts, with the server's message and code when a statement fails.
#pragma once
#include <string>
#include <vector>

struct pg_conn;  // libpq's PGconn: its header stays out of the tests that include this one

namespace vemtest {

struct SqlResult {
  bool ok = false;                             // the statements ran to their end
  std::vector<std::vector<std::string>> rows;  // each value in PostgreSQL's text form; NULL reads as ""
  std::string error;                           // the server's message when not ok
  std::string sqlState;                        // its five-character code, e.g. "42501" for a missing privilege
};

class PostgresConnection {
 public:
  // Connects with a libpq connection string ("host=... dbname=... user=..."). A connection that
  // cannot be made fails the calling test, naming the string, and leaves connected() false.
  explicit PostgresConnection(const std::string& connectionString);
  ~PostgresConnection();
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  bool connected() const;

  // Runs `sql` as one simple query, the way a client hands the server a text it built: several
  // statements separated by ";" run in turn (as one transaction unless they say otherwise) and
  // the rows of the last one come back. A failed statement is the caller's to judge: it comes
  // back with ok false, the message and the code; it never fails the test by itself.
  SqlResult exec(const std::string& sql);

 private:
  pg_conn* m_connection = nullptr;
};

}  // namespace vemtest
