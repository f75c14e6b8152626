#pragma once
// Errors of the embedded backend as the user sees them:
//   "Error del servidor de aplicaciones: <cause>" and, when a provider is named,
//   " (proveedor <name>)".
// The cause is the backend's own message, put in Spanish for the failures a user meets
// (another user holding the database, a duplicate key, a read-only or damaged file).
// Parameter values never appear in these messages.
#include <string_view>

#include <sqlite3.h>

#include "platform/core/error.h"

namespace zd::server {

Error serverError(std::string_view cause, std::string_view provider = {});
// The error of the last failed call on db.
Error serverError(sqlite3* db, std::string_view provider = {});
// Throws serverError(db, provider) unless rc is SQLITE_OK, SQLITE_ROW or SQLITE_DONE.
void checkSqlite(int rc, sqlite3* db, std::string_view provider = {});

}  // namespace zd::server
