#pragma once
// Opening the application server's backends: the server's public entry, with
// database_tools.h and demo/demo_data.h (everything else under server/ is its inside). Each
// returns a Connection that meets the contracts of platform/connection/connection.h.
#include <memory>
#include <string>
#include <string_view>

#include "platform/connection/connection.h"

namespace zd::server {

// The embedded backend: a SQLite database file that must exist (never created here).
// Throws zd::Error when it cannot be opened.
std::unique_ptr<Connection> openSqliteConnection(const std::string& path);

// The PostgreSQL backend (see postgres/pg_connection.h): target is a libpq connection string
// or URI, user and password the database login (empty: the target's own, or libpq's
// defaults). The password is wiped before returning. Throws zd::Error with a Spanish message
// when the server cannot be reached or refuses the login.
std::unique_ptr<Connection> openPostgresConnection(const std::string& target,
                                                   const std::string& user, std::string password);

// Whether a --db / alias text names a PostgreSQL database ("postgresql://" or
// "postgres://" URI) rather than a file.
bool isPostgresTarget(std::string_view target);

// A database as messages name it: a file's path as given, or "PostgreSQL <database> en
// <host>:<port>" for a URI (never its password).
std::string describeDatabase(const std::string& pathOrUri);

}  // namespace zd::server
