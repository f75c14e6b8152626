#pragma once
// The layout of an embedded database, checked when a connection opens it (schema_layout.h):
//
// - newer than the module (PRAGMA user_version above kSchemaVersion): refused;
// - older, in a file that may be written: brought up in one write transaction — the tables
//   the module added (NM_HSDOC, GN_NOTAS), the notes' company, the database's own upkeep of
//   the header levels (schema_levels.h) — and the version written last. A layout that still
//   lacks something is refused and the transaction rolled back, so the file stays as it was,
//   as it does when any step fails;
// - older, in a file opened for reading only: left as it is; when all it lacks is what the
//   module added, it opens, and what needs that says so when used.
//
// The notes of an older table (keyed without company) each go to a company: the database's
// only company when it has one, else the one company whose teacher the note's record key
// names, else company 0, where no clerk works: kept, shown to nobody, and counted in the log.
#include <string>

#include <sqlite3.h>

#include "server/schema/schema_layout.h"

namespace zd::server {

// Throws layoutRefusal("'<path>'", …) or the database's own error.
void checkSqliteLayout(sqlite3* db, const std::string& path);

// The tables and columns of the open database.
Layout readSqliteLayout(sqlite3* db);

}  // namespace zd::server
