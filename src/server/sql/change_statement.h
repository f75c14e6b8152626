#pragma once
// The statement that stores one client change (the rules: sqlite/resolver.h), built for a
// backend's dialect from the table's declared columns. Names come from the schema and are
// quoted; values are always bound, never spliced into the text. A statement is its shape (the
// text and where each marker's value comes from, change_shapes.h keeps them) bound to the
// change's values.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/connection/connection.h"
#include "server/sql/table_schema.h"

namespace zd::server {

// The refusal of a change whose row no longer matches what was read (changed or removed by
// another user since): every backend's apply gives it, and nothing is changed.
inline constexpr const char* kRowChangedMessage =
    "El registro fue modificado o eliminado por otro usuario desde que se consultó. "
    "Vuelva a consultar los datos.";

struct ChangeDialect {
    bool numberedMarkers;       // "$1, $2 ..." rather than "?"
    const char* nullSafeEqual;  // "IS" or "IS NOT DISTINCT FROM"
    const char* rowIdColumn;    // "rowid" or "zd_rowid"
    const char* insertTail;     // after an INSERT, e.g. " RETURNING zd_rowid"
    // RETURNING gives the row as its triggers left it (PostgreSQL's BEFORE triggers; not
    // SQLite's AFTER triggers, whose rows are read back by a query of their own).
    bool returnsStored = false;
};

struct BoundValue {
    Value value;
    DeclaredType type;  // of the column it is bound against (LargeInt for the row identity)
};

struct ChangeStatement {
    std::string sql;
    std::vector<BoundValue> values;  // in marker order
    bool checkOnly = false;          // a SELECT that only finds the unchanged row
    bool returnsStored = false;      // RETURNING the change's fields (after the row identity)
};

// The query that reads a stored row back (ApplyResult::stored): the change's fields, in its
// order, of the row whose identity is the one marker.
struct StoredRowQuery {
    std::string sql;
    std::vector<DeclaredType> types;  // of each column read
};

// What the statement of a change is made of apart from its values: the text and, for each
// marker, the value it takes. Changes of one shape (one table, kind, fields in one order,
// the same of them changed or, for an insert, not null) share it.
struct ChangeShape {
    struct Marker {
        enum class From { Current, Original, RowId };
        From from = From::RowId;
        std::size_t field = 0;  // in Change::fields (not for RowId)
        TableColumn column;     // it is bound against (the row identity: a LargeInt)
    };
    std::string sql;
    std::vector<Marker> markers;  // in marker order
    bool checkOnly = false;       // see ChangeStatement
    bool returnsStored = false;
    // Whether the apply reads the row back; when it does and the dialect has no RETURNING
    // for it, storedRow is the query that does.
    bool readsStored = false;
    StoredRowQuery storedRow;
};

// Throws zd::Error for a column the table lacks or names twice.
ChangeShape changeShape(const Change& change, const TableSchema& table,
                        const ChangeDialect& dialect);
// The value `marker` takes from `change`: the change's own value, or `scratch` set to the one
// made for it (the row identity; a fixed-width text without its trailing blanks). Throws
// zd::Error for a text longer than its column.
const Value& markerValue(const ChangeShape::Marker& marker, const Change& change, Value& scratch);
// The shape's statement with the change's values (each marker's markerValue); throws as
// markerValue does.
ChangeStatement boundStatement(const ChangeShape& shape, const Change& change);

// The insert of row `row` of a batch of new rows (Connection::insertAll), as apply takes it.
Change insertOf(const NewRows& rows, std::size_t row);

// The rows of a batch of new rows whose nulls stand in the same columns store through one
// statement text: its shape worked out once for all of them. The text and the values are
// those of the shape of the insert of such a row (insertOf).
class InsertShape {
public:
    // Throws as changeShape does for insertOf(rows, row).
    InsertShape(const NewRows& rows, std::size_t row, const TableSchema& table,
                const ChangeDialect& dialect);
    const std::string& sql() const { return shape_.sql; }
    bool fits(const std::vector<Value>& row) const;  // its nulls in the same columns
    std::size_t markerCount() const { return shape_.markers.size(); }
    // The value of marker `marker` (0-based) for a row that fits: the row's own value, or
    // `scratch` set to the one made for it, as markerValue gives it (and refuses a text
    // longer than its column).
    const Value& value(const std::vector<Value>& row, std::size_t marker, Value& scratch) const;
    const DeclaredType& type(std::size_t marker) const {
        return shape_.markers[marker].column.type;
    }

private:
    ChangeShape shape_;
    std::vector<std::uint8_t> nulls_;  // of each column: 1 when null
};

}  // namespace zd::server
