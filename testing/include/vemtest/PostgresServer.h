// A private PostgreSQL 15 server for one test: made in a fresh temporary folder, reached only
// through a unix socket in that folder, and stopped and removed with the folder at the end.
#pragma once
#include <sys/types.h>

#include <filesystem>
#include <string>

#include "vemtest/TempDir.h"

namespace vemtest {

// Tests run in parallel, plain and sanitizer builds alike: every server has its own folder and
// socket and listens on no TCP port, so any number of them run side by side. The server
// trusts every local connection; `kOwner` owns the database `kDatabase` made for the test.
//
// PostgreSQL refuses to run as root: when the test runs as root (CI containers do), initdb and
// pg_ctl run as the `postgres` user that Debian's package creates, through runuser, and the
// folders the server writes belong to that user.
//
// The server stops (immediately: its data is thrown away) and the folder goes when the object
// is destroyed, a failed test included. A test program that dies without destroying it (a
// crash, a time-out's kill) leaves a watcher behind that does the same within a second or so.
class PostgresServer {
 public:
  static constexpr const char* kOwner = "vemtest";
  static constexpr const char* kDatabase = "vemtest";

  // Starts a server from the PostgreSQL 15 programs the build was configured with
  // (VEM_POSTGRES_BIN_DIR, Debian's /usr/lib/postgresql/15/bin by default).
  PostgresServer();
  // Starts a server from the programs in `binDir`. Programs that are missing, or a server that
  // cannot be set up, started or given its database, fail the calling test with the reason
  // (and the server's log); running() is then false.
  explicit PostgresServer(const std::string& binDir);
  ~PostgresServer();
  PostgresServer(const PostgresServer&) = delete;
  PostgresServer& operator=(const PostgresServer&) = delete;

  bool running() const { return m_running; }
  // The folder that holds the server's data, socket and log.
  const std::filesystem::path& folder() const { return m_folder.path(); }
  // The libpq connection string of the test database as `user` (a role the test made, or
  // kOwner); `database` picks another database of the server.
  std::string connectionString(const std::string& user = kOwner, const std::string& database = kDatabase) const;

 private:
  void start();
  void stop();
  // Runs `command` as the server's user in the server's folder; false, with the test failed
  // (naming `what`, with the command's output and the server's log), when it does not succeed.
  bool runAsServerUser(const std::string& what, const std::string& command);
  void startWatcher();
  std::string serverLog() const;

  std::string m_binDir;
  std::string m_asServerUser;  // the runuser prefix when the test runs as root, else empty
  TempDir m_folder;
  std::string m_data, m_socketDir;
  pid_t m_watcher = -1;
  bool m_running = false;
};

}  // namespace vemtest
