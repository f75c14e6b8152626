#pragma once
// Opening the application server's backends. Each returns a Connection that meets the
// contracts of platform/connection/connection.h.
#include <memory>
#include <string>

#include "platform/connection/connection.h"

namespace zd::server {

// The embedded backend: a SQLite database file that must exist (never created here).
// Throws zd::Error when it cannot be opened.
std::unique_ptr<Connection> openSqliteConnection(const std::string& path);

// The PostgreSQL backend (see pg_connection.h): target is a libpq connection string or URI,
// user and password the database login (empty: the target's own, or libpq's defaults). The
// password is wiped before returning. Throws zd::Error with a Spanish message when the
// server cannot be reached or refuses the login.
std::unique_ptr<Connection> openPostgresConnection(const std::string& target,
                                                   const std::string& user, std::string password);

}  // namespace zd::server
