/*
 * Reads from SQLite's own catalogue what a table looks like: its stored name, columns with their
 * declared types, primary key and whether it has triggers. TableLayouts::of calls readTableSchema
 * when byName_ has no entry for the table and afterwards answers from that entry. The name found
 * by the first query is bound in the two that follow, so their order matters.
 */
#include "server/sqlite/sqlite_table_schema.h"

#include <algorithm>
#include <utility>

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "server/sqlite/sqlite_error.h"
#include "server/sqlite/sqlite_values.h"

namespace zd::server {

namespace {

std::string textColumn(sqlite3_stmt* st, int col) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, col));
    return text ? text : "";
}

}  // namespace

TableSchema readTableSchema(sqlite3* db, StatementCache& statements, const std::string& table,
                            std::string_view provider) {
    TableSchema schema;
    {
        StatementUse use(statements.statement(
            "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE",
            provider));
        bindValue(use.get(), 1, Value(table));
        const int rc = sqlite3_step(use.get());
        checkSqlite(rc, db, provider);
        if (rc != SQLITE_ROW) throw Error("La tabla '" + table + "' no existe en la base de datos");
        schema.name = textColumn(use.get(), 0);
    }
    StatementUse use(
        statements.statement("SELECT name, type, pk FROM pragma_table_info(?)", provider));
    bindValue(use.get(), 1, Value(schema.name));
    std::vector<std::pair<int, std::string>> keyColumns;  // (place in the key, name)
    int rc;
    while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) {
        schema.columns.push_back(
            {textColumn(use.get(), 0), parseDeclaredType(textColumn(use.get(), 1))});
        // pk is 0 outside the key, else the column's place in it from 1: for PRIMARY KEY (B, A) on
        // columns A, B the pairs (2, A), (1, B) sort to B, A.
        if (const int place = sqlite3_column_int(use.get(), 2); place > 0)
            keyColumns.emplace_back(place, textColumn(use.get(), 0));
    }
    // The loop also ends on an error, which must not pass for a short column list.
    checkSqlite(rc, db, provider);
    std::sort(keyColumns.begin(), keyColumns.end());
    for (auto& [place, name] : keyColumns) schema.key.push_back(std::move(name));
    StatementUse triggers(statements.statement(
        "SELECT 1 FROM sqlite_master WHERE type = 'trigger' AND tbl_name = ? COLLATE NOCASE",
        provider));
    bindValue(triggers.get(), 1, Value(schema.name));
    rc = sqlite3_step(triggers.get());
    checkSqlite(rc, db, provider);
    schema.hasTriggers = rc == SQLITE_ROW;
    return schema;
}

const TableSchema& TableLayouts::of(sqlite3* db, StatementCache& statements,
                                    const std::string& table, std::string_view provider) {
    // Upper case makes the spellings of one table share an entry; when the read throws, nothing is
    // stored and the next call tries again.
    std::string key = upperCase(table);
    if (auto found = byName_.find(key); found != byName_.end()) return found->second;
    return byName_.emplace(std::move(key), readTableSchema(db, statements, table, provider))
        .first->second;
}

}  // namespace zd::server
