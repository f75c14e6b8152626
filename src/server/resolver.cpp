/*
 * Turns one change of a table row into a single parameterised SQLite statement and runs it inside
 * a write scope. applyChange reads the table's schema, resolves the field names to columns, has
 * the builder for the kind of change make the SQL with its values in placeholder order, then binds
 * and steps it through run. Updates and deletes find the row by rowid and by the original value of
 * each field sent, so a row altered meanwhile is not found. Zero rows is an error raised before
 * the commit.
 */
#include "server/resolver.h"

#include <optional>
#include <set>

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "server/server_error.h"
#include "server/sqlite_values.h"
#include "server/table_schema.h"
#include "server/transaction.h"

namespace zd::server {

namespace {

// A field of the change resolved against the table.
struct BoundField {
    // Both pointers are borrowed, from the Change and from the TableSchema; applyChange keeps the
    // two alive until the statement has been built.
    const FieldChange* change;
    const TableColumn* column;
};

std::vector<BoundField> resolveFields(const Change& change, const TableSchema& table) {
    std::vector<BoundField> fields;
    std::set<std::string> seen;
    for (const auto& f : change.fields) {
        const TableColumn* column = table.find(f.name);
        if (!column)
            throw Error("La columna '" + f.name + "' no existe en la tabla '" + table.name + "'");
        // The key is the column's own name in upper case, not the name as sent, so two spellings
        // that find resolves to one column count as a repeat.
        if (!seen.insert(upperCase(column->name)).second)
            throw Error("La columna '" + f.name +
                        "' aparece más de una vez en el cambio de la tabla '" + table.name + "'");
        fields.push_back({&f, column});
    }
    return fields;
}

// The value to store: fixed-width text without trailing blanks, within the column's width.
Value storedForm(const Value& v, const TableColumn& column) {
    if (v.kind() != Value::Kind::Text || column.type.blob) return v;
    std::string text = v.asString();
    // "AB  " becomes "AB", and text of blanks alone becomes empty text, not null. Trimming comes
    // before the width check, so six characters "AB    " fit a column of width 4. A width of zero
    // or less sets no limit.
    if (column.type.type == DataType::FixedString) {
        const auto end = text.find_last_not_of(' ');
        text.erase(end == std::string::npos ? 0 : end + 1);
    }
    const std::size_t length = charCount(text);
    if (column.type.width > 0 && length > static_cast<std::size_t>(column.type.width))
        throw Error("El valor de la columna '" + column.name + "' tiene " + std::to_string(length) +
                    " caracteres y la columna admite " + std::to_string(column.type.width));
    return Value(std::move(text));
}

struct BoundValue {
    Value value;
    bool asBlob = false;
};

// The n-th placeholder in sql takes the n-th entry of values, so text and values must be appended
// in the same order.
struct Statement {
    std::string sql;
    std::vector<BoundValue> values;
    std::optional<std::int64_t> rowId;  // bound after the values

    void add(const Value& v, const TableColumn& column) {
        values.push_back(BoundValue{v, column.type.blob});
    }
};

Statement insertStatement(const std::string& table, const std::vector<BoundField>& fields) {
    Statement s;
    std::string names, marks;
    for (const auto& f : fields) {
        // Null fields are left out and take the column's default. With none left, the statement
        // becomes DEFAULT VALUES, as an empty column list is not valid SQL.
        if (f.change->current.isNull()) continue;
        if (!names.empty()) {
            names += ", ";
            marks += ", ";
        }
        names += quoteIdentifier(f.column->name);
        marks += "?";
        s.add(storedForm(f.change->current, *f.column), *f.column);
    }
    s.sql = names.empty() ? "INSERT INTO " + quoteIdentifier(table) + " DEFAULT VALUES"
                          : "INSERT INTO " + quoteIdentifier(table) + " (" + names + ") VALUES (" +
                                marks + ")";
    return s;
}

// For fields A and B this appends WHERE A IS ? AND B IS ? AND rowid = ?; the closing rowid test
// also completes the clause when there are no fields. IS, unlike =, lets a null original match a
// stored null. Originals are bound as received, without storedForm.
void appendOriginalsCondition(Statement& s, std::int64_t rowId,
                              const std::vector<BoundField>& fields) {
    s.sql += " WHERE";
    for (const auto& f : fields) {
        s.sql += " " + quoteIdentifier(f.column->name) + " IS ? AND";
        s.add(f.change->original, *f.column);
    }
    s.sql += " rowid = ?";
    s.rowId = rowId;
}

Statement updateStatement(const std::string& table, std::int64_t rowId,
                          const std::vector<BoundField>& fields) {
    Statement s;
    std::string assignments;
    for (const auto& f : fields) {
        if (!f.change->changed) continue;
        if (!assignments.empty()) assignments += ", ";
        assignments += quoteIdentifier(f.column->name) + " = ?";
        s.add(storedForm(f.change->current, *f.column), *f.column);
    }
    // With nothing changed, a SELECT under the same condition still checks that the row holds its
    // originals. With one changed field out of three, the values are one new value, three
    // originals, then the rowid as parameter 5.
    s.sql = assignments.empty() ? "SELECT 1 FROM " + quoteIdentifier(table)
                                : "UPDATE " + quoteIdentifier(table) + " SET " + assignments;
    appendOriginalsCondition(s, rowId, fields);
    return s;
}

Statement deleteStatement(const std::string& table, std::int64_t rowId,
                          const std::vector<BoundField>& fields) {
    Statement s;
    s.sql = "DELETE FROM " + quoteIdentifier(table);
    appendOriginalsCondition(s, rowId, fields);
    return s;
}

// Runs the statement; returns the rows it changed (or, for the check-only SELECT, found).
int run(sqlite3* db, StatementCache& statements, const Statement& s, std::string_view provider) {
    StatementUse use(statements.statement(s.sql, provider));
    for (std::size_t i = 0; i < s.values.size(); ++i)
        bindValue(use.get(), static_cast<int>(i + 1), s.values[i].value, s.values[i].asBlob);
    if (s.rowId)
        checkSqlite(sqlite3_bind_int64(use.get(), static_cast<int>(s.values.size() + 1), *s.rowId),
                    db, provider);
    const int rc = sqlite3_step(use.get());
    checkSqlite(rc, db, provider);
    // sqlite3_changes keeps the count of the last write, so it says nothing about a SELECT; there
    // the row found is the answer. It also leaves out rows changed by triggers.
    if (sqlite3_stmt_readonly(use.get())) return rc == SQLITE_ROW ? 1 : 0;
    return sqlite3_changes(db);
}

}  // namespace

ApplyResult applyChange(sqlite3* db, StatementCache& statements, const Change& change,
                        std::string_view provider) {
    const TableSchema table = readTableSchema(db, statements, change.table, provider);
    const std::vector<BoundField> fields = resolveFields(change, table);
    Statement statement;
    switch (change.kind) {
        case Change::Kind::Insert:
            statement = insertStatement(table.name, fields);
            break;
        case Change::Kind::Update:
            statement = updateStatement(table.name, change.rowId, fields);
            break;
        case Change::Kind::Delete:
            statement = deleteStatement(table.name, change.rowId, fields);
            break;
    }

    WriteScope scope(db, provider);
    ApplyResult result;
    result.rowsAffected = run(db, statements, statement, provider);
    // Throwing here skips scope.commit, so a change that matched no row is never reported as
    // applied.
    if (result.rowsAffected == 0) throw Error(kRowChangedMessage);
    result.rowId =
        change.kind == Change::Kind::Insert ? sqlite3_last_insert_rowid(db) : change.rowId;
    scope.commit();
    return result;
}

}  // namespace zd::server
