/*
 * Builds the SQL of a client change and pairs each of its markers with the value to bind.
 * changeShape checks the fields against the table, lets Builder write the text and record the
 * markers, and decides whether the row is read back. The values come in later, through markerValue
 * or InsertShape::value, so one shape serves many changes. Text and markers must be produced in
 * the same order, because a "?" is bound by position alone.
 */
#include "server/sql/change_statement.h"

#include <set>
#include <string_view>

#include "platform/core/error.h"
#include "platform/core/text.h"

namespace zd::server {

namespace {

// A field of the change resolved against the table.
struct BoundField {
    std::size_t index;  // in Change::fields
    const FieldChange* change;
    const TableColumn* column;
};

// The result points into `change` and `table`, so both must outlive it. It keeps the order of the
// change's fields, which the marker indexes and the columns read back rely on.
std::vector<BoundField> resolveFields(const Change& change, const TableSchema& table) {
    std::vector<BoundField> fields;
    std::set<std::string> seen;
    for (std::size_t i = 0; i < change.fields.size(); ++i) {
        const FieldChange& f = change.fields[i];
        const TableColumn* column = table.find(f.name);
        if (!column)
            throw Error("La columna '" + f.name + "' no existe en la tabla '" + table.name + "'");
        // Compared by the schema's name in upper case, so two spellings that find the same column
        // count as a repeat.
        if (!seen.insert(upperCase(column->name)).second)
            throw Error("La columna '" + f.name +
                        "' aparece más de una vez en el cambio de la tabla '" + table.name + "'");
        fields.push_back({i, &f, column});
    }
    return fields;
}

using Marker = ChangeShape::Marker;

class Builder {
public:
    explicit Builder(const ChangeDialect& dialect) : dialect_(dialect) {}

    std::string mark(Marker::From from, const BoundField& f) {
        return mark({from, f.index, *f.column});
    }
    // Records the marker and returns its placeholder: the third call gives "$3" or "?". Call it
    // exactly when its place in the text is written, left to right.
    std::string mark(Marker marker) {
        s.markers.push_back(std::move(marker));
        return dialect_.numberedMarkers ? "$" + std::to_string(s.markers.size()) : "?";
    }

    void insert(const std::string& table, const std::vector<BoundField>& fields) {
        std::string names, marks;
        for (const auto& f : fields) {
            // A null is left out of the column list, so the column takes its declared default.
            // Values 1, null, 'x' for A, B, C name only A and C, with two markers.
            if (f.change->current.isNull()) continue;
            if (!names.empty()) {
                names += ", ";
                marks += ", ";
            }
            names += quoteIdentifier(f.column->name);
            marks += mark(Marker::From::Current, f);
        }
        // With every field null or none given there is no column to name, and an empty list is not
        // valid SQL in either backend.
        s.sql = names.empty() ? "INSERT INTO " + quoteIdentifier(table) + " DEFAULT VALUES"
                              : "INSERT INTO " + quoteIdentifier(table) + " (" + names +
                                    ") VALUES (" + marks + ")";
        s.sql += dialect_.insertTail;
    }

    void update(const std::string& table, const std::vector<BoundField>& fields) {
        std::string assignments;
        for (const auto& f : fields) {
            if (!f.change->changed) continue;
            if (!assignments.empty()) assignments += ", ";
            assignments += quoteIdentifier(f.column->name) + " = " + mark(Marker::From::Current, f);
        }
        // With nothing to assign, the same WHERE goes on a SELECT, which still tells whether the
        // row is as it was read.
        s.checkOnly = assignments.empty();
        s.sql = s.checkOnly ? "SELECT 1 FROM " + quoteIdentifier(table)
                            : "UPDATE " + quoteIdentifier(table) + " SET " + assignments;
        // The conditions come after the assignments, and so do their markers. With A changed and B
        // not, numbered markers run: SET A = $1, then A against $2, B against $3 and the row
        // identity against $4.
        originals(fields);
    }

    void remove(const std::string& table, const std::vector<BoundField>& fields) {
        s.sql = "DELETE FROM " + quoteIdentifier(table);
        originals(fields);
    }

    ChangeShape s;

private:
    // WHERE <every field given> is its original value AND the row is the fetched one.
    void originals(const std::vector<BoundField>& fields) {
        // Each field's condition ends in AND because the row identity always closes the clause,
        // even when no field is given. The comparison is null-safe since a plain "=" with a null
        // is never true and would refuse an unchanged row.
        s.sql += " WHERE";
        for (const auto& f : fields)
            s.sql += " " + quoteIdentifier(f.column->name) + " " + dialect_.nullSafeEqual + " " +
                     mark(Marker::From::Original, f) + " AND";
        s.sql += std::string(" ") + dialect_.rowIdColumn + " = " +
                 mark({Marker::From::RowId, 0, {{}, DeclaredType{DataType::LargeInt, 0, false}}});
    }

    const ChangeDialect& dialect_;
};

// Needs at least one field, or the SELECT would have no columns; readsStored is true only when the
// change has some. `types` runs parallel to the columns.
StoredRowQuery storedRowQuery(const std::vector<BoundField>& fields, const TableSchema& table,
                              const ChangeDialect& dialect) {
    StoredRowQuery query;
    std::string columns;
    for (const BoundField& f : fields) {
        if (!columns.empty()) columns += ", ";
        columns += quoteIdentifier(f.column->name);
        query.types.push_back(f.column->type);
    }
    query.sql = "SELECT " + columns + " FROM " + quoteIdentifier(table.name) + " WHERE " +
                dialect.rowIdColumn + " = " + (dialect.numberedMarkers ? "$1" : "?");
    return query;
}

}  // namespace

ChangeShape changeShape(const Change& change, const TableSchema& table,
                        const ChangeDialect& dialect) {
    const std::vector<BoundField> fields = resolveFields(change, table);
    Builder b(dialect);
    switch (change.kind) {
        case Change::Kind::Insert:
            b.insert(table.name, fields);
            break;
        case Change::Kind::Update:
            b.update(table.name, fields);
            break;
        case Change::Kind::Delete:
            b.remove(table.name, fields);
            break;
    }
    // On a table with triggers, an insert or update reads its row back as they left it.
    b.s.readsStored = table.hasTriggers && change.kind != Change::Kind::Delete && !b.s.checkOnly &&
                      !change.fields.empty();
    if (b.s.readsStored && dialect.returnsStored) {
        std::string columns;
        for (const BoundField& f : fields)
            columns += (columns.empty() ? "" : ", ") + quoteIdentifier(f.column->name);
        // An insertTail that already returns something is extended: " RETURNING zd_rowid" becomes
        // " RETURNING zd_rowid, " and the fields. An UPDATE has no such tail and gets its own
        // clause, so its first returned column is the first field.
        b.s.sql +=
            (b.s.sql.find(" RETURNING ") == std::string::npos ? " RETURNING " : ", ") + columns;
        b.s.returnsStored = true;
    } else if (b.s.readsStored) {
        b.s.storedRow = storedRowQuery(fields, table, dialect);
    }
    return std::move(b.s);
}

namespace {

// `current` as it is stored in `column`: a fixed-width text without its trailing blanks
// (`scratch` set to it when it differs), within the column's width.
const Value& storedValue(const Value& current, const TableColumn& column, Value& scratch) {
    const std::string* text = current.text();
    if (!text || column.type.blob) return current;
    std::string_view stored = *text;
    if (column.type.type == DataType::FixedString) {
        // A text of blanks only finds no last character and becomes empty, not null.
        const auto end = stored.find_last_not_of(' ');
        stored = stored.substr(0, end == std::string_view::npos ? 0 : end + 1);
    }
    // Counted in characters and after trimming: "AB   " in a CHAR(2) column has length 2 and
    // passes, while "ABC" is refused. A width of 0 sets no limit.
    const std::size_t length = charCount(stored);
    if (column.type.width > 0 && length > static_cast<std::size_t>(column.type.width))
        throw Error("El valor de la columna '" + column.name + "' tiene " + std::to_string(length) +
                    " caracteres y la columna admite " + std::to_string(column.type.width));
    // Trimming only shortens, so an equal size means nothing was cut and no copy is needed.
    if (stored.size() == text->size()) return current;
    return scratch = Value(std::string(stored));
}

}  // namespace

const Value& markerValue(const ChangeShape::Marker& marker, const Change& change, Value& scratch) {
    if (marker.from == Marker::From::RowId) return scratch = Value(change.rowId);
    const FieldChange& field = change.fields[marker.field];
    // The original is bound as it was read, neither trimmed nor measured; only values to be stored
    // go through storedValue.
    if (marker.from == Marker::From::Original) return field.original;
    return storedValue(field.current, marker.column, scratch);
}

// readsStored and storedRow are not carried over: a caller that must read the row back takes them
// from the shape.
ChangeStatement boundStatement(const ChangeShape& shape, const Change& change) {
    ChangeStatement statement;
    statement.sql = shape.sql;
    statement.checkOnly = shape.checkOnly;
    statement.returnsStored = shape.returnsStored;
    statement.values.reserve(shape.markers.size());
    // One scratch serves all markers because each value is copied into the statement before the
    // next marker may overwrite it.
    Value scratch;
    for (const Marker& m : shape.markers)
        statement.values.push_back({markerValue(m, change, scratch), m.column.type});
    return statement;
}

// Field c is column c of the batch, nulls included, so a marker's field index is also the index
// into the row. InsertShape::value depends on that. A row number out of range, or a row shorter
// than the columns, throws through at().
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
                         const ChangeDialect& dialect)
    : shape_(changeShape(insertOf(rows, row), table, dialect)) {
    // Taken from the same row as the shape, since its nulls decided which columns the text names.
    for (const Value& value : rows.rows.at(row)) nulls_.push_back(value.isNull());
}

// A shape made from (1, null, 'x') has two markers. It fits (2, null, 'y') but not (2, 5, 'y'),
// whose 5 would have no marker and be lost.
bool InsertShape::fits(const std::vector<Value>& row) const {
    if (row.size() != nulls_.size()) return false;
    for (std::size_t c = 0; c < row.size(); ++c)
        if (row[c].isNull() != (nulls_[c] != 0)) return false;
    return true;
}

// Check fits() first: a null where the shape has a marker would be bound as null instead of
// leaving the column to its default. An insert's markers are all of the Current kind, so `from` is
// not looked at.
const Value& InsertShape::value(const std::vector<Value>& row, std::size_t marker,
                                Value& scratch) const {
    const ChangeShape::Marker& m = shape_.markers[marker];
    return storedValue(row.at(m.field), m.column, scratch);
}

}  // namespace zd::server
