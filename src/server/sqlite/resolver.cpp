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

// Runs the shape's statement with the change's values, bound where they lie; returns the rows
// it changed (or, for the check-only SELECT, found).
int run(sqlite3* db, StatementCache& statements, const ChangeShape& shape, const Change& change,
        std::string_view provider) {
    StatementUse use(statements.statement(shape.sql, provider));
    Value scratch;  // a value made for one marker, which SQLite copies at once
    for (std::size_t i = 0; i < shape.markers.size(); ++i) {
        const ChangeShape::Marker& marker = shape.markers[i];
        const Value& value = markerValue(marker, change, scratch);
        const int place = static_cast<int>(i + 1);
        if (&value == &scratch)
            bindValue(use.get(), place, value, marker.column.type.blob);
        else  // the change outlives the statement's use
            bindKeptValue(use.get(), place, value, marker.column.type.blob);
    }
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
ApplyResult storeChange(sqlite3* db, StatementCache& statements, ChangeShapes& shapes,
                        const TableSchema& table, const Change& change, std::string_view provider) {
    const ChangeShape& shape = shapes.of(change, table);
    ApplyResult result;
    result.rowsAffected = run(db, statements, shape, change, provider);
    if (result.rowsAffected == 0) throw Error(kRowChangedMessage);
    result.rowId =
        change.kind == Change::Kind::Insert ? sqlite3_last_insert_rowid(db) : change.rowId;
    if (shape.readsStored)
        result.stored = storedRow(db, statements, shape.storedRow, result.rowId, provider);
    return result;
}

// Stores a row of `shape` through its prepared statement; returns its identity. The row's own
// values are bound without a copy: the row outlives the statement's use, which clears them.
std::int64_t storeRow(sqlite3* db, sqlite3_stmt* statement, const InsertShape& shape,
                      const std::vector<Value>& row, std::string_view provider) {
    StatementUse use(statement);
    Value scratch;  // a value made for one marker, which SQLite copies at once
    for (std::size_t i = 0; i < shape.markerCount(); ++i) {
        const Value& value = shape.value(row, i, scratch);
        const int place = static_cast<int>(i + 1);
        if (&value == &scratch)
            bindValue(use.get(), place, value, shape.type(i).blob);
        else
            bindKeptValue(use.get(), place, value, shape.type(i).blob);
    }
    checkSqlite(sqlite3_step(use.get()), db, provider);
    if (sqlite3_changes(db) == 0) throw Error(kRowChangedMessage);
    return sqlite3_last_insert_rowid(db);
}

}  // namespace

ChangeShapes sqliteChangeShapes() {
    return ChangeShapes(kSqliteDialect);
}

ApplyResult applyChange(sqlite3* db, StatementCache& statements, TableLayouts& layouts,
                        ChangeShapes& shapes, const Change& change, std::string_view provider) {
    const TableSchema& table = layouts.of(db, statements, change.table, provider);
    const ChangeShape& shape = shapes.of(change, table);
    // A text too long for its column is refused before anything is sent.
    for (const ChangeShape::Marker& marker : shape.markers) {
        Value scratch;
        if (marker.from == ChangeShape::Marker::From::Current) markerValue(marker, change, scratch);
    }

    // Without triggers the change is one statement on one row, undone whole when it fails.
    WriteScope scope(db, statements, provider, !table.hasTriggers);
    ApplyResult result = storeChange(db, statements, shapes, table, change, provider);
    scope.commit();
    return result;
}

std::vector<std::int64_t> insertRows(sqlite3* db, StatementCache& statements, TableLayouts& layouts,
                                     ChangeShapes& shapes, const NewRows& rows,
                                     std::string_view provider, std::size_t* refusedAt) {
    std::vector<std::int64_t> ids;
    if (rows.rows.empty()) return ids;
    ids.reserve(rows.rows.size());
    if (refusedAt) *refusedAt = 0;
    const TableSchema& table = layouts.of(db, statements, rows.table, provider);
    WriteScope scope(db, statements, provider);  // the rows stand or fall together
    std::optional<InsertShape> shape;            // of the rows before, while the nulls stand alike
    sqlite3_stmt* statement = nullptr;
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        try {
            if (table.hasTriggers) {
                ids.push_back(
                    storeChange(db, statements, shapes, table, insertOf(rows, i), provider).rowId);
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
