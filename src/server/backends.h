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

}  // namespace zd::server
