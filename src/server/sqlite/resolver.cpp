#include "server/sqlite/resolver.h"

#include <optional>

#include "platform/core/error.h"
#include "server/sql/change_statement.h"
#include "server/sql/table_schema.h"
#include "server/sqlite/sqlite_error.h"
#include "server/sqlite/sqlite_values.h"
#include "server/sqlite/transaction.h"

namespace zd::server {

namespace {

constexpr ChangeDialect kSqliteDialect{false, "IS", "rowid", ""};

// Runs the statement; returns the rows it changed (or, for the check-only SELECT, found).
int run(sqlite3* db, StatementCache& statements, const ChangeStatement& s,
        std::string_view provider) {
    StatementUse use(statements.statement(s.sql, provider));
    for (std::size_t i = 0; i < s.values.size(); ++i)
        bindValue(use.get(), static_cast<int>(i + 1), s.values[i].value, s.values[i].type.blob);
    const int rc = sqlite3_step(use.get());
    checkSqlite(rc, db, provider);
    if (sqlite3_stmt_readonly(use.get())) return rc == SQLITE_ROW ? 1 : 0;
    return sqlite3_changes(db);
}

// The row as stored, read back inside the apply's transaction.
std::vector<Value> storedRow(sqlite3* db, StatementCache& statements, const StoredRowQuery& query,
                             std::int64_t rowId, std::string_view provider) {
    StatementUse use(statements.statement(query.sql, provider));
    bindValue(use.get(), 1, Value(rowId));
    const int rc = sqlite3_step(use.get());
    checkSqlite(rc, db, provider);
    if (rc != SQLITE_ROW) throw Error(kRowChangedMessage);  // a trigger removed it
    std::vector<Value> values;
    values.reserve(query.types.size());
    for (std::size_t i = 0; i < query.types.size(); ++i)
        values.push_back(readColumn(use.get(), static_cast<int>(i), query.types[i]));
    return values;
}

// Stores one change inside the caller's WriteScope.
ApplyResult storeChange(sqlite3* db, StatementCache& statements, const TableSchema& table,
                        const Change& change, std::string_view provider) {
    const ChangeStatement statement = buildChangeStatement(change, table, kSqliteDialect);
    ApplyResult result;
    result.rowsAffected = run(db, statements, statement, provider);
    if (result.rowsAffected == 0) throw Error(kRowChangedMessage);
    result.rowId =
        change.kind == Change::Kind::Insert ? sqlite3_last_insert_rowid(db) : change.rowId;
    if (readsStoredRow(change, table, statement))
        result.stored =
            storedRow(db, statements, buildStoredRowQuery(change, table, kSqliteDialect),
                      result.rowId, provider);
    return result;
}

// Stores a row of `shape` through its prepared statement; returns its identity.
std::int64_t storeRow(sqlite3* db, sqlite3_stmt* statement, const InsertShape& shape,
                      const std::vector<Value>& row, std::string_view provider) {
    const std::vector<BoundValue> values = shape.values(row);
    StatementUse use(statement);
    for (std::size_t i = 0; i < values.size(); ++i)
        bindValue(use.get(), static_cast<int>(i + 1), values[i].value, values[i].type.blob);
    checkSqlite(sqlite3_step(use.get()), db, provider);
    if (sqlite3_changes(db) == 0) throw Error(kRowChangedMessage);
    return sqlite3_last_insert_rowid(db);
}

}  // namespace

ApplyResult applyChange(sqlite3* db, StatementCache& statements, TableLayouts& layouts,
                        const Change& change, std::string_view provider) {
    const TableSchema& table = layouts.of(db, statements, change.table, provider);
    WriteScope scope(db, provider);
    ApplyResult result = storeChange(db, statements, table, change, provider);
    scope.commit();
    return result;
}

std::vector<std::int64_t> insertRows(sqlite3* db, StatementCache& statements, TableLayouts& layouts,
                                     const NewRows& rows, std::string_view provider,
                                     std::size_t* refusedAt) {
    std::vector<std::int64_t> ids;
    if (rows.rows.empty()) return ids;
    ids.reserve(rows.rows.size());
    if (refusedAt) *refusedAt = 0;
    const TableSchema& table = layouts.of(db, statements, rows.table, provider);
    WriteScope scope(db, provider);
    std::optional<InsertShape> shape;  // of the rows before, while the nulls stand alike
    sqlite3_stmt* statement = nullptr;
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        try {
            if (table.hasTriggers) {
                ids.push_back(
                    storeChange(db, statements, table, insertOf(rows, i), provider).rowId);
                continue;
            }
            if (!shape || !shape->fits(rows.rows[i])) {
                shape.emplace(rows, i, table, kSqliteDialect);
                statement = statements.statement(shape->sql(), provider);
            }
            ids.push_back(storeRow(db, statement, *shape, rows.rows[i], provider));
        } catch (...) {
            if (refusedAt) *refusedAt = i;
            throw;
        }
    }
    scope.commit();
    return ids;
}

}  // namespace zd::server
