#include "server/sqlite/sqlite_layout.h"

#include "platform/core/failure_log.h"
#include "server/schema/schema.h"
#include "server/schema/schema_levels.h"
#include "server/sqlite/sqlite_error.h"
#include "server/sqlite/transaction.h"

namespace zd::server {

namespace {

// One integer a statement without parameters gives (0 when it gives no row).
std::int64_t integerOf(sqlite3* db, const char* sql) {
    sqlite3_stmt* statement = nullptr;
    checkSqlite(sqlite3_prepare_v2(db, sql, -1, &statement, nullptr), db);
    const int rc = sqlite3_step(statement);
    const std::int64_t value = rc == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
    sqlite3_finalize(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) checkSqlite(rc, db);
    return value;
}

int versionOf(sqlite3* db) {
    return static_cast<int>(integerOf(db, "PRAGMA user_version"));
}

// The older notes table (without company) rebuilt with it; returns how many notes went to
// company 0 because no company could be told.
std::int64_t giveNotesTheirCompany(sqlite3* db) {
    execSql(db, notesTableSchema("ZD_GN_NOTAS_NUEVA").c_str());
    execSql(db, R"SQL(
INSERT INTO ZD_GN_NOTAS_NUEVA
    (COD_EMPR, NOM_FORM, LLA_REGI, NUM_NOTA, COD_USUA, FEC_NOTA, TXT_NOTA)
SELECT COALESCE(
    (SELECT MIN(COD_EMPR) FROM GN_EMPRE HAVING COUNT(*) = 1),
    (SELECT MIN(E.COD_EMPR) FROM BI_EMPLE E
      WHERE N.LLA_REGI <> '' AND N.LLA_REGI NOT GLOB '*[^0-9.]*'
        AND E.COD_EMPL = CAST(N.LLA_REGI AS REAL)
     HAVING COUNT(DISTINCT E.COD_EMPR) = 1),
    0), NOM_FORM, LLA_REGI, NUM_NOTA, COD_USUA, FEC_NOTA, TXT_NOTA
FROM GN_NOTAS N
)SQL");
    execSql(db, "DROP TABLE GN_NOTAS");
    execSql(db, "ALTER TABLE ZD_GN_NOTAS_NUEVA RENAME TO GN_NOTAS");
    return integerOf(db, "SELECT COUNT(*) FROM GN_NOTAS WHERE COD_EMPR = 0");
}

bool hasColumn(const Layout& layout, const char* table, const char* column) {
    const auto found = layout.find(table);
    return found != layout.end() && found->second.count(column) > 0;
}

// What the layout lacks beyond what the module added (and may add itself).
std::vector<LayoutGap> gapsBeyondTheAdded(const Layout& layout) {
    std::vector<LayoutGap> gaps = layoutGaps(layout);
    std::erase_if(gaps, addedByTheModule);
    return gaps;
}

// Inside the write transaction: what the module added; returns what is still missing.
std::vector<LayoutGap> bringUp(sqlite3* db, const Layout& before,
                               std::int64_t& notesWithoutCompany) {
    if (before.count("GN_NOTAS") && !hasColumn(before, "GN_NOTAS", "COD_EMPR"))
        notesWithoutCompany = giveNotesTheirCompany(db);
    execSql(db, addedTablesSchema());
    execSql(db, sqliteLevelsSchema());
    execSql(db, ("PRAGMA user_version = " + std::to_string(kSchemaVersion)).c_str());
    return layoutGaps(readSqliteLayout(db));
}

void logBroughtUp(const std::string& named, int from, std::int64_t notesWithoutCompany) {
    logFailure("La base de datos " + named + " pasó de la versión " + std::to_string(from) +
                   " a la " + std::to_string(kSchemaVersion) + " de su estructura",
               notesWithoutCompany == 0
                   ? std::string()
                   : std::to_string(notesWithoutCompany) +
                         " notas anteriores sin empresa conocida quedaron en la empresa 0 (no "
                         "se muestran en ninguna)");
}

}  // namespace

Layout readSqliteLayout(sqlite3* db) {
    sqlite3_stmt* columns = nullptr;
    checkSqlite(sqlite3_prepare_v2(db,
                                   "SELECT upper(m.name), upper(p.name) FROM sqlite_master m,"
                                   " pragma_table_info(m.name) p WHERE m.type = 'table'",
                                   -1, &columns, nullptr),
                db);
    Layout layout;
    int rc;
    while ((rc = sqlite3_step(columns)) == SQLITE_ROW)
        layout[reinterpret_cast<const char*>(sqlite3_column_text(columns, 0))].insert(
            reinterpret_cast<const char*>(sqlite3_column_text(columns, 1)));
    sqlite3_finalize(columns);
    if (rc != SQLITE_DONE) checkSqlite(rc, db);
    return layout;
}

void checkSqliteLayout(sqlite3* db, const std::string& path) {
    const std::string named = "'" + path + "'";
    const int version = versionOf(db);
    if (version > kSchemaVersion) throw layoutRefusal(named, describeGaps({}, version));
    const Layout layout = readSqliteLayout(db);
    if (version == kSchemaVersion || sqlite3_db_readonly(db, "main")) {
        // Read only: what the module added cannot be added here, and is told when used.
        const std::vector<LayoutGap> gaps =
            version == kSchemaVersion ? layoutGaps(layout) : gapsBeyondTheAdded(layout);
        if (!gaps.empty()) throw layoutRefusal(named, describeGaps(gaps, version));
        return;
    }
    // Nothing is written into a file that lacks more than the module added.
    if (const auto gaps = gapsBeyondTheAdded(layout); !gaps.empty())
        throw layoutRefusal(named, describeGaps(gaps, version));
    StatementCache statements(db);  // the scope's own, ended after it
    WriteScope scope(db, statements, {});
    const int now = versionOf(db);  // another workstation may have brought it up meanwhile
    std::int64_t notesWithoutCompany = 0;
    const std::vector<LayoutGap> gaps = now < kSchemaVersion
                                            ? bringUp(db, readSqliteLayout(db), notesWithoutCompany)
                                            : layoutGaps(readSqliteLayout(db));
    if (!gaps.empty()) throw layoutRefusal(named, describeGaps(gaps, now));
    scope.commit();
    if (now < kSchemaVersion) logBroughtUp(named, now, notesWithoutCompany);
}

}  // namespace zd::server
