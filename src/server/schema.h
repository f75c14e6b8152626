#pragma once
// The database schema: every table the module reads or writes, plus the tables of the
// suite's stand-ins (organisational trees and their nodes, program paths, users, notes).
//
// Column conventions: CHAR(n) COLLATE RTRIM for fixed-width text (compared, grouped and
// ordered without regard to trailing blanks; returned blank-padded), VARCHAR(n) for
// variable text, SMALLINT / INTEGER / FLOAT / MONEY, DATETIME holding day counts (whole days
// since 1899-12-30, the fraction the time of day), BLOB for pictures.
#include <string>

namespace zd::server {

// The schema as one SQL text (several statements).
const char* schemaText();
// The tables added since the first version (the synchronisation history, the notes), which
// older databases lack; it creates only what is missing, so it may run on every open.
const char* addedTablesSchema();

// Creates a new database file with the schema. Throws zd::Error "La base de datos '<path>'
// ya existe" when the file exists (it is never overwritten), or the backend's error. A
// "postgresql://" URI creates the schema in that empty PostgreSQL database instead (see
// pg_schema.h).
void createSchema(const std::string& path);

}  // namespace zd::server
