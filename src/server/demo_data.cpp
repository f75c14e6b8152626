/*
 * Fills a database file with demonstration rows in one transaction, so a failure on the way leaves
 * none of them, and closes the connection in either case.
 */
#include "server/demo_data.h"

#include "platform/core/error.h"
#include "server/demo_parts.h"
#include "server/sqlite_database.h"
#include "server/transaction.h"

namespace zd::server {

void loadDemoData(const std::string& path, int extraTeachers) {
    if (extraTeachers < 0) throw Error("El número de docentes adicionales no puede ser negativo");
    sqlite3* db = openDatabaseFile(path);
    try {
        execSql(db, "BEGIN IMMEDIATE");
        {
            // The writer lives only in this block, so it is destroyed before COMMIT runs.
            demo::DemoWriter out(db);
            demo::writeCatalog(out);
            demo::writeTeachers(out);
            demo::writeGeneratedTeachers(out, extraTeachers);
        }
        execSql(db, "COMMIT");
    } catch (...) {
        sqlite3_close_v2(db);  // rolls the open transaction back
        throw;
    }
    sqlite3_close_v2(db);
}

}  // namespace zd::server
