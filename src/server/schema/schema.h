#pragma once
// The database schema: every table the module reads or writes, plus the tables of the
// suite's stand-ins (organisational trees and their nodes, program paths, users, notes).
//
// Column conventions: CHAR(n) COLLATE RTRIM for fixed-width text (compared, grouped and
// ordered without regard to trailing blanks; returned blank-padded), VARCHAR(n) for
// variable text, SMALLINT / INTEGER / FLOAT / MONEY, DATETIME holding day counts (whole days
// since 1899-12-30, the fraction the time of day), BLOB for pictures.
#include <string>
#include <string_view>

namespace zd::server {

// The version of the layout the schema makes, kept in the database (PRAGMA user_version on
// SQLite, the table ZD_SCHEMA on PostgreSQL) and compared when a database is opened
// (sqlite_layout.h, pg_layout.h):
//   1  the first layout (the synchronisation history and the notes came later in it)
//   2  notes per company (GN_NOTAS.COD_EMPR); the levels of a header kept by the database
inline constexpr int kSchemaVersion = 2;

// The schema of the embedded backend as one SQL text (several statements): the tables, the
// upkeep of the header levels (schema_levels.h), the layout version last.
const char* schemaText();
// Only the tables, in the dialect every backend starts from (pg_schema.h turns it into
// PostgreSQL's).
const char* tablesText();
// The tables the module added after its first layout (the synchronisation history, the
// notes), which older databases may lack; it creates only what is missing.
const char* addedTablesSchema();
// The notes table under `name` (a migration first makes it under a name of its own).
std::string notesTableSchema(std::string_view name);

}  // namespace zd::server
