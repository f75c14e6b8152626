#pragma once
// Whole databases, for the database tool and the tests: making a new one with the schema, and
// moving an embedded one onto PostgreSQL. Each takes a file path or a "postgresql://" URI
// (backends.h: isPostgresTarget).
#include <cstdint>
#include <ostream>
#include <string>

namespace zd::server {

// Creates a new database file with the schema. Throws zd::Error "La base de datos '<path>'
// ya existe" when the file exists (it is never overwritten), or the backend's error. A
// "postgresql://" URI creates the schema in that empty PostgreSQL database instead, in one
// transaction; a database that already has tables is refused and left as it was.
void createSchema(const std::string& path);

struct CopySummary {
    int tables = 0;
    std::int64_t rows = 0;
};

// Moves every table of the embedded database `from` onto the PostgreSQL database `to` (a
// URI; its login from the URI, ~/.pgpass or PGPASSWORD) in one transaction: the schema is
// made there when it has none, every row is inserted, and each table's row count there is
// checked against the source's before the commit. A target holding any row is refused
// before anything is written; on any failure nothing is kept. Writes "Copiando …" and then
// one line per table copied to `progress`. Throws zd::Error with a Spanish message.
CopySummary copyDatabase(const std::string& from, const std::string& to, std::ostream& progress);

}  // namespace zd::server
