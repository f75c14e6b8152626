/*
 * Works out which tables and columns the module needs and words what a given database lacks. The
 * required layout comes from running the schema text in a temporary in-memory SQLite database and
 * reading its catalogue, so a column added to the schema becomes required without a second list to
 * maintain. layoutGaps compares that with an existing layout, describeGaps puts the gaps into
 * text, and layoutRefusal makes the error.
 */
#include "server/schema/schema_layout.h"

#include <sqlite3.h>

#include "platform/core/failure_cause.h"
#include "platform/core/text.h"
#include "server/schema/schema.h"

namespace zd::server {

namespace {

constexpr std::size_t kGapsNamed = 10;

Layout layoutOfSchemaText() {
    sqlite3* db = nullptr;
    Layout layout;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_MEMORY, nullptr) !=
            SQLITE_OK ||
        sqlite3_exec(db, schemaText(), nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        throw Error("El esquema del módulo no se pudo leer");  // a fault of the build itself
    }
    sqlite3_stmt* columns = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT upper(m.name), upper(p.name) FROM sqlite_master m,"
                       " pragma_table_info(m.name) p WHERE m.type = 'table'",
                       -1, &columns, nullptr);
    while (sqlite3_step(columns) == SQLITE_ROW)
        layout[reinterpret_cast<const char*>(sqlite3_column_text(columns, 0))].insert(
            reinterpret_cast<const char*>(sqlite3_column_text(columns, 1)));
    sqlite3_finalize(columns);
    sqlite3_close_v2(db);
    return layout;
}

}  // namespace

const Layout& requiredLayout() {
    static const Layout layout = layoutOfSchemaText();
    return layout;
}

std::vector<LayoutGap> layoutGaps(const Layout& existing) {
    std::vector<LayoutGap> gaps;
    for (const auto& [table, columns] : requiredLayout()) {
        const auto found = existing.find(table);
        if (found == existing.end()) {
            // A missing table yields one gap with no column, instead of one for each of its
            // columns.
            gaps.push_back({table, {}});
            continue;
        }
        for (const std::string& column : columns)
            if (!found->second.count(column)) gaps.push_back({table, column});
    }
    return gaps;
}

// A missing NM_HSDOC qualifies, but a missing column inside it does not; for GN_NOTAS the company
// column qualifies as well.
bool addedByTheModule(const LayoutGap& gap) {
    if (gap.table == "NM_HSDOC") return gap.column.empty();
    if (gap.table == "GN_NOTAS") return gap.column.empty() || gap.column == "COD_EMPR";
    return false;
}

std::string describeGaps(const std::vector<LayoutGap>& gaps, int databaseVersion) {
    std::string text;
    for (std::size_t i = 0; i < gaps.size() && i < kGapsNamed; ++i) {
        if (!text.empty()) text += "; ";
        text += gaps[i].column.empty() ? "falta la tabla " + gaps[i].table
                                       : "falta la columna " + gaps[i].table + "." + gaps[i].column;
    }
    // With 13 gaps, ten are named and the text ends in "y 3 más".
    if (gaps.size() > kGapsNamed)
        text += "; y " + std::to_string(gaps.size() - kGapsNamed) + " más";
    if (databaseVersion != kSchemaVersion) {
        if (!text.empty()) text += ". ";
        text += "La base de datos tiene la versión " + std::to_string(databaseVersion) +
                " de la estructura y este módulo usa la " + std::to_string(kSchemaVersion);
    }
    return text;
}

// Logs at once but only returns the error; throwing it is left to the caller.
Error layoutRefusal(const std::string& named, const std::string& detail) {
    const std::string message = "No se pudo abrir la base de datos " + named + ": " +
                                causeMessage(FailureCause::SchemaMismatch);
    logFailure(message, detail);
    return Error(message, detail);
}

}  // namespace zd::server
