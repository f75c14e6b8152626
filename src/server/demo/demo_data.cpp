/*
 * Loads the demonstration into either backend. loadDemoData chooses by the path, and both routes
 * open one transaction and give writeDemo a writer of their own kind, so the same steps produce
 * the data in each.
 */
#include "server/demo/demo_data.h"

#include "platform/core/error.h"
#include "server/backends.h"
#include "server/demo/demo_parts.h"
#include "server/postgres/pg_session.h"
#include "server/sqlite/sqlite_database.h"
#include "server/sqlite/transaction.h"

namespace zd::server {

namespace {

// The catalogue goes first: later rows name its companies, subjects and cost centres.
void writeDemo(demo::DemoWriter& out, int extraTeachers) {
    demo::writeCatalog(out);
    demo::writeTeachers(out);
    demo::writeSyncHistory(out);
    demo::writeNotes(out);
    demo::writeGeneratedTeachers(out, extraTeachers);
}

void loadIntoPostgres(const std::string& target, int extraTeachers) {
    std::string noPassword;
    PgSession session(target, {}, noPassword);
    session.exec("BEGIN");
    demo::PgDemoWriter out(session);
    writeDemo(out, extraTeachers);
    session.exec("COMMIT");  // the server discards the transaction when anything failed
}

}  // namespace

void loadDemoData(const std::string& path, int extraTeachers) {
    if (extraTeachers < 0) throw Error("El número de docentes adicionales no puede ser negativo");
    if (isPostgresTarget(path)) return loadIntoPostgres(path, extraTeachers);
    sqlite3* db = openDatabaseFile(path);
    try {
        // IMMEDIATE takes SQLite's write lock at once, so a locked database fails here and not
        // midway through the rows.
        execSql(db, "BEGIN IMMEDIATE");
        {
            // The inner block destroys the writer before COMMIT and before the handle is closed.
            demo::SqliteDemoWriter out(db);
            writeDemo(out, extraTeachers);
        }
        execSql(db, "COMMIT");
    } catch (...) {
        sqlite3_close_v2(db);  // rolls the open transaction back
        throw;
    }
    sqlite3_close_v2(db);
}

}  // namespace zd::server
