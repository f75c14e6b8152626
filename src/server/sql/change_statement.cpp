#include "server/sql/change_statement.h"

#include <set>

#include "platform/core/error.h"
#include "platform/core/text.h"

namespace zd::server {

namespace {

// A field of the change resolved against the table.
struct BoundField {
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

class Builder {
public:
    explicit Builder(const ChangeDialect& dialect) : dialect_(dialect) {}

    std::string mark(const Value& v, const DeclaredType& type) {
        s.values.push_back({v, type});
        return dialect_.numberedMarkers ? "$" + std::to_string(s.values.size()) : "?";
    }

    void insert(const std::string& table, const std::vector<BoundField>& fields) {
        std::string names, marks;
        for (const auto& f : fields) {
            if (f.change->current.isNull()) continue;
            if (!names.empty()) {
                names += ", ";
                marks += ", ";
            }
            names += quoteIdentifier(f.column->name);
            marks += mark(storedForm(f.change->current, *f.column), f.column->type);
        }
        s.sql = names.empty() ? "INSERT INTO " + quoteIdentifier(table) + " DEFAULT VALUES"
                              : "INSERT INTO " + quoteIdentifier(table) + " (" + names +
                                    ") VALUES (" + marks + ")";
        s.sql += dialect_.insertTail;
    }

    void update(const std::string& table, std::int64_t rowId,
                const std::vector<BoundField>& fields) {
        std::string assignments;
        for (const auto& f : fields) {
            if (!f.change->changed) continue;
            if (!assignments.empty()) assignments += ", ";
            assignments += quoteIdentifier(f.column->name) + " = " +
                           mark(storedForm(f.change->current, *f.column), f.column->type);
        }
        s.checkOnly = assignments.empty();
        s.sql = s.checkOnly ? "SELECT 1 FROM " + quoteIdentifier(table)
                            : "UPDATE " + quoteIdentifier(table) + " SET " + assignments;
        originals(rowId, fields);
    }

    void remove(const std::string& table, std::int64_t rowId,
                const std::vector<BoundField>& fields) {
        s.sql = "DELETE FROM " + quoteIdentifier(table);
        originals(rowId, fields);
    }

    ChangeStatement s;

private:
    // WHERE <every field given> is its original value AND the row is the fetched one.
    void originals(std::int64_t rowId, const std::vector<BoundField>& fields) {
        s.sql += " WHERE";
        for (const auto& f : fields)
            s.sql += " " + quoteIdentifier(f.column->name) + " " + dialect_.nullSafeEqual + " " +
                     mark(f.change->original, f.column->type) + " AND";
        s.sql += std::string(" ") + dialect_.rowIdColumn + " = " +
                 mark(Value(rowId), DeclaredType{DataType::LargeInt, 0, false});
    }

    const ChangeDialect& dialect_;
};

}  // namespace

ChangeStatement buildChangeStatement(const Change& change, const TableSchema& table,
                                     const ChangeDialect& dialect) {
    const std::vector<BoundField> fields = resolveFields(change, table);
    Builder b(dialect);
    switch (change.kind) {
        case Change::Kind::Insert:
            b.insert(table.name, fields);
            break;
        case Change::Kind::Update:
            b.update(table.name, change.rowId, fields);
            break;
        case Change::Kind::Delete:
            b.remove(table.name, change.rowId, fields);
            break;
    }
    if (dialect.returnsStored && readsStoredRow(change, table, b.s)) {
        std::string columns;
        for (const BoundField& f : fields)
            columns += (columns.empty() ? "" : ", ") + quoteIdentifier(f.column->name);
        b.s.sql +=
            (b.s.sql.find(" RETURNING ") == std::string::npos ? " RETURNING " : ", ") + columns;
        b.s.returnsStored = true;
    }
    return std::move(b.s);
}

Change insertOf(const NewRows& rows, std::size_t row) {
    Change insert;
    insert.kind = Change::Kind::Insert;
    insert.table = rows.table;
    const std::vector<Value>& values = rows.rows.at(row);
    for (std::size_t c = 0; c < rows.columns.size(); ++c)
        insert.fields.push_back(
            {rows.columns[c].name, rows.columns[c].type, {}, values.at(c), true, false});
    return insert;
}

InsertShape::InsertShape(const NewRows& rows, std::size_t row, const TableSchema& table,
                         const ChangeDialect& dialect) {
    const Change insert = insertOf(rows, row);
    sql_ = buildChangeStatement(insert, table, dialect).sql;
    for (const BoundField& f : resolveFields(insert, table))
        bound_.push_back(f.change->current.isNull() ? nullptr : f.column);
}

bool InsertShape::fits(const std::vector<Value>& row) const {
    if (row.size() != bound_.size()) return false;
    for (std::size_t c = 0; c < row.size(); ++c)
        if (row[c].isNull() != (bound_[c] == nullptr)) return false;
    return true;
}

std::vector<BoundValue> InsertShape::values(const std::vector<Value>& row) const {
    std::vector<BoundValue> values;
    values.reserve(bound_.size());
    for (std::size_t c = 0; c < bound_.size(); ++c)
        if (bound_[c]) values.push_back({storedForm(row[c], *bound_[c]), bound_[c]->type});
    return values;
}

StoredRowQuery buildStoredRowQuery(const Change& change, const TableSchema& table,
                                   const ChangeDialect& dialect) {
    StoredRowQuery query;
    std::string columns;
    for (const BoundField& f : resolveFields(change, table)) {
        if (!columns.empty()) columns += ", ";
        columns += quoteIdentifier(f.column->name);
        query.types.push_back(f.column->type);
    }
    query.sql = "SELECT " + columns + " FROM " + quoteIdentifier(table.name) + " WHERE " +
                dialect.rowIdColumn + " = " + (dialect.numberedMarkers ? "$1" : "?");
    return query;
}

bool readsStoredRow(const Change& change, const TableSchema& table,
                    const ChangeStatement& statement) {
    return table.hasTriggers && change.kind != Change::Kind::Delete && !statement.checkOnly &&
           !change.fields.empty();
}

}  // namespace zd::server
