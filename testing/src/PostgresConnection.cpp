// A libpq connection for tests: every result is cleared and the connection finished, so the
// sanitizer builds see no memory of libpq's left behind.
#include "vemtest/PostgresConnection.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <memory>

namespace vemtest {

namespace {

struct ResultClear {
  void operator()(PGresult* result) const { PQclear(result); }
};
using ResultHolder = std::unique_ptr<PGresult, ResultClear>;

// libpq's messages end with a line break; the tests compare and print them without it.
std::string withoutLineEnd(const char* text) {
  std::string message = text ? text : "";
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r')) message.pop_back();
  return message;
}

}  // namespace

PostgresConnection::PostgresConnection(const std::string& connectionString)
    : m_connection(PQconnectdb(connectionString.c_str())) {
  if (connected()) return;
  ADD_FAILURE() << "cannot connect to PostgreSQL with \"" << connectionString
                << "\": " << (m_connection ? withoutLineEnd(PQerrorMessage(m_connection)) : "out of memory");
}

PostgresConnection::~PostgresConnection() { PQfinish(m_connection); }

bool PostgresConnection::connected() const { return m_connection && PQstatus(m_connection) == CONNECTION_OK; }

SqlResult PostgresConnection::exec(const std::string& sql) {
  SqlResult answer;
  if (!connected()) {
    answer.error = "not connected";
    return answer;
  }
  ResultHolder result(PQexec(m_connection, sql.c_str()));
  if (!result) {
    answer.error = withoutLineEnd(PQerrorMessage(m_connection));
    return answer;
  }
  const ExecStatusType status = PQresultStatus(result.get());
  if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK) {
    answer.ok = true;
    const int rows = PQntuples(result.get()), columns = PQnfields(result.get());
    answer.rows.resize(rows);
    for (int row = 0; row < rows; ++row) {
      answer.rows[row].reserve(columns);
      for (int column = 0; column < columns; ++column)
        answer.rows[row].emplace_back(PQgetvalue(result.get(), row, column));
    }
    return answer;
  }
  if (status == PGRES_FATAL_ERROR || status == PGRES_NONFATAL_ERROR) {
    answer.error = withoutLineEnd(PQresultErrorMessage(result.get()));
    const char* code = PQresultErrorField(result.get(), PG_DIAG_SQLSTATE);
    answer.sqlState = code ? code : "";
    return answer;
  }
  // A COPY or another exchange that a plain statement does not start: the statement did not
  // run as a query, and the connection is left in a state the caller should not reuse.
  answer.error = std::string("the statement started an exchange of its own: ") + PQresStatus(status);
  return answer;
}

}  // namespace vemtest
