// A private PostgreSQL 15 server for one test: initdb into a fresh folder, pg_ctl with the socket
// in that folder and no TCP, a database for the test, and an immediate stop at the end.
#include "vemtest/PostgresServer.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#include "vemtest/PostgresConnection.h"
#include "vemtest/RunTool.h"

namespace vemtest {

namespace {

namespace fs = std::filesystem;

// Only names the socket file (.s.PGSQL.5432): the server opens no TCP port. Given on both sides
// so that a PGPORT in the environment changes neither.
const std::string kPort = "5432";

// `text` as one word for /bin/sh.
std::string shellQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// `text` as one value of a libpq connection string.
std::string connectionValue(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'' || c == '\\') quoted += '\\';
    quoted += c;
  }
  return quoted + "'";
}

}  // namespace

PostgresServer::PostgresServer() : PostgresServer(VEMTEST_POSTGRES_BIN_DIR) {}

PostgresServer::PostgresServer(const std::string& binDir) : m_binDir(binDir) {
  if (folder().empty()) return;
  m_data = m_folder / "data";
  m_socketDir = m_folder / "run";
  start();
}

PostgresServer::~PostgresServer() { stop(); }

std::string PostgresServer::connectionString(const std::string& user, const std::string& database) const {
  return "host=" + connectionValue(m_socketDir) + " port=" + kPort + " dbname=" + connectionValue(database) +
         " user=" + connectionValue(user) + " connect_timeout=10";
}

void PostgresServer::start() {
  for (const char* program : {"initdb", "pg_ctl", "postgres"}) {
    const std::string path = m_binDir + "/" + program;
    if (::access(path.c_str(), X_OK) != 0) {
      ADD_FAILURE() << "PostgreSQL 15 is not installed: cannot run " << path << " (" << std::strerror(errno)
                    << "); scripts/setup.sh installs postgresql-15";
      return;
    }
  }
  const std::string socketFile = m_socketDir + "/.s.PGSQL." + kPort;
  if (socketFile.size() >= sizeof(sockaddr_un{}.sun_path)) {
    ADD_FAILURE() << "the server's socket " << socketFile << " is too long for a socket address: set TMPDIR "
                  << "to a shorter folder";
    return;
  }
  std::error_code error;
  for (const std::string& dir : {m_data, m_socketDir}) {
    if (!fs::create_directory(dir, error)) {
      ADD_FAILURE() << "cannot make " << dir << ": " << error.message();
      return;
    }
  }
  if (::geteuid() == 0) {
    const passwd* user = ::getpwnam("postgres");
    if (!user) {
      ADD_FAILURE() << "PostgreSQL does not run as root and there is no user postgres to run it (the "
                    << "postgresql-15 package makes it; scripts/setup.sh installs that)";
      return;
    }
    // The server's user passes through the test's folder (without reading it) to its own folders.
    fs::permissions(folder(), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec, error);
    if (error) {
      ADD_FAILURE() << "cannot open " << folder() << " to the server's user: " << error.message();
      return;
    }
    for (const std::string& dir : {m_data, m_socketDir}) {
      if (::chown(dir.c_str(), user->pw_uid, user->pw_gid) != 0) {
        ADD_FAILURE() << "cannot give " << dir << " to the user postgres: " << std::strerror(errno);
        return;
      }
    }
    m_asServerUser = "runuser -u postgres -- ";
  }

  if (!runAsServerUser("initdb", shellQuoted(m_binDir + "/initdb") + " -D " + shellQuoted(m_data) + " -U " + kOwner +
                                     " --auth-local=trust --auth-host=reject --no-sync -E UTF8 --locale=C.UTF-8"))
    return;
  // pg_ctl hands the options to the server through the shell once more: the socket folder is
  // quoted for that shell, the whole for ours.
  const std::string options = "-k " + shellQuoted(m_socketDir) + " -p " + kPort + " -c listen_addresses='' -F";
  const bool started =
      runAsServerUser("pg_ctl start", shellQuoted(m_binDir + "/pg_ctl") + " start -w -D " + shellQuoted(m_data) +
                                          " -l " + shellQuoted(m_socketDir + "/log") + " -o " + shellQuoted(options));
  // A start that timed out may still leave a server running: the watcher and stop() see to it.
  if (fs::exists(m_data + "/postmaster.pid", error)) startWatcher();
  if (!started) return;

  PostgresConnection admin(connectionString(kOwner, "postgres"));
  const SqlResult made = admin.exec(std::string("CREATE DATABASE ") + kDatabase);
  if (!made.ok) {
    ADD_FAILURE() << "cannot make the test database: " << made.error;
    return;
  }
  m_running = true;
}

void PostgresServer::stop() {
  if (m_watcher > 0 && ::kill(m_watcher, SIGTERM) != 0)
    ADD_FAILURE() << "the server's watcher " << m_watcher << " is gone: " << std::strerror(errno);
  std::error_code error;
  if (m_data.empty() || !fs::exists(m_data + "/postmaster.pid", error)) return;
  runAsServerUser("pg_ctl stop",
                  shellQuoted(m_binDir + "/pg_ctl") + " stop -w -D " + shellQuoted(m_data) + " -m immediate");
}

bool PostgresServer::runAsServerUser(const std::string& what, const std::string& command) {
  // From inside the folder: the server's user may not be allowed into the test's own folder.
  const ToolRun run = runTool("cd " + shellQuoted(folder().string()) + " && " + m_asServerUser + command);
  if (run.status == 0) return true;
  ADD_FAILURE() << what << " failed with status " << run.status << ":\n"
                << run.output << run.errors << "\nthe server's log:\n"
                << serverLog();
  return false;
}

void PostgresServer::startWatcher() {
  // Polls this test program; once it is gone without having stopped the server, the watcher
  // stops it and removes the folder. Its output goes nowhere, so the test runner, which reads
  // the test program's output to its end, does not wait for it.
  const std::string stopServer = "cd " + shellQuoted(folder().string()) + " && " + m_asServerUser +
                                 shellQuoted(m_binDir + "/pg_ctl") + " stop -w -D " + shellQuoted(m_data) +
                                 " -m immediate";
  const std::string watch = "while kill -0 " + std::to_string(::getpid()) + " 2>/dev/null; do sleep 1; done; " +
                            stopServer + "; rm -rf " + shellQuoted(folder().string());
  const ToolRun run = runTool("(" + watch + ") </dev/null >/dev/null 2>&1 & echo $!");
  char* end = nullptr;
  const long pid = std::strtol(run.output.c_str(), &end, 10);
  if (run.status != 0 || pid <= 0 || *end != '\n') {
    ADD_FAILURE() << "cannot start the server's watcher: " << run.output << run.errors;
    return;
  }
  m_watcher = static_cast<pid_t>(pid);
}

std::string PostgresServer::serverLog() const {
  // Read directly: a server that never started has no log, and that is no further failure.
  std::ifstream log(m_socketDir + "/log", std::ios::binary);
  if (!log) return "(none)";
  return std::string(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
}

}  // namespace vemtest
