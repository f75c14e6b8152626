#pragma once
// Opening a database file of the embedded backend with the settings every connection uses:
// WAL journal (readers never wait for a writer), a busy timeout so that two workstations
// writing to one file wait for each other instead of failing, foreign keys off, and UPPER /
// LOWER that also convert the accented letters of Spanish.
#include <string>

#include <sqlite3.h>

namespace zd::server {

inline constexpr int kBusyTimeoutMs = 10000;

// Opens an existing file (never creates one). The caller owns the handle (sqlite3_close_v2).
// Throws zd::Error "No existe la base de datos '<path>'" or "No se pudo abrir la base de
// datos '<path>': <cause>".
//
// A file that this process may not write, or whose folder it may not write, opens read-only
// (sqlite3_db_readonly then tells): browsing works, every write is refused. A WAL file in a
// read-only folder whose index (-shm) is not there is read as immutable, without locks —
// nobody can be writing it where the index cannot even be made.
// The handle is opened without SQLite's lock around each call (SQLITE_OPEN_NOMUTEX): it must
// serve one thread at a time, as every connection does.
sqlite3* openDatabaseFile(const std::string& path);

// The same settings on a handle opened elsewhere.
void configureDatabase(sqlite3* db);

// Creates a new database file with the schema (server/schema/schema.h) in one transaction.
// Throws zd::Error "La base de datos '<path>' ya existe" when the file exists (it is never
// overwritten), or SQLite's error; a file half made is removed.
void createDatabaseFile(const std::string& path);

}  // namespace zd::server
