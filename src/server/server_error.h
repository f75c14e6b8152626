#pragma once
// Errors of the embedded backend as the user sees them:
//   "Error del servidor de aplicaciones: <cause>" and, when a provider is named,
//   " (proveedor <name>)".
// The cause is a Spanish sentence chosen by what went wrong (platform/core/failure_cause.h);
// SQLite's own text and code go into the error's detail and the log, never into the
// message — except a trigger's RAISE text, which is the database's own rule for the user.
// Parameter values never appear in these messages.
#include <string>
#include <string_view>

#include <sqlite3.h>

#include "platform/core/error.h"
#include "platform/core/failure_cause.h"

namespace zd::server {

// A text holding a second statement is refused with this cause on every backend, before
// anything of it runs.
inline constexpr const char* kSecondStatementCause =
    "el texto contiene más de una sentencia SQL; se envía una por vez";

// The cause of a SQLite failure, from its extended result code and its text.
FailureCause sqliteCause(int extendedCode, const std::string& text);
// "SQLite <code>: <text>", the detail of such a failure.
std::string sqliteDetail(int extendedCode, const std::string& text);

// Logs the detail (when there is one) and returns the error.
Error serverError(std::string_view cause, std::string_view provider = {}, std::string detail = {});
// The error of the last failed call on db.
Error serverError(sqlite3* db, std::string_view provider = {});
// Throws serverError(db, provider) unless rc is SQLITE_OK, SQLITE_ROW or SQLITE_DONE.
void checkSqlite(int rc, sqlite3* db, std::string_view provider = {});

}  // namespace zd::server
