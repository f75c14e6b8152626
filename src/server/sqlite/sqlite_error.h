#pragma once
// The embedded backend's failures in the server's error form (server/sql/server_error.h):
// the cause is chosen from SQLite's extended result code and text; SQLite's own text and code
// are the error's detail — except a trigger's RAISE text, which is the database's own rule
// for the user and becomes the message as written.
#include <string>
#include <string_view>

#include <sqlite3.h>

#include "platform/core/error.h"
#include "platform/core/failure_cause.h"
#include "server/sql/server_error.h"

namespace zd::server {

// The cause of a SQLite failure, from its extended result code and its text.
FailureCause sqliteCause(int extendedCode, const std::string& text);
// "SQLite <code>: <text>", the detail of such a failure.
std::string sqliteDetail(int extendedCode, const std::string& text);

// The error of the last failed call on db.
Error serverError(sqlite3* db, std::string_view provider = {});
// Throws serverError(db, provider) unless rc is SQLITE_OK, SQLITE_ROW or SQLITE_DONE.
void checkSqlite(int rc, sqlite3* db, std::string_view provider = {});

}  // namespace zd::server
