#pragma once
// The statement that stores one client change (the rules: sqlite/resolver.h), built for a
// backend's dialect from the table's declared columns. Names come from the schema and are
// quoted; values are always bound, never spliced into the text.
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

// Throws zd::Error for a column the table lacks or names twice, or a text longer than its
// column.
ChangeStatement buildChangeStatement(const Change& change, const TableSchema& table,
                                     const ChangeDialect& dialect);

// The insert of row `row` of a batch of new rows (Connection::insertAll), as apply takes it.
Change insertOf(const NewRows& rows, std::size_t row);

// The rows of a batch of new rows whose nulls stand in the same columns store through one
// statement text: built, and its columns resolved, once for all of them. The text and the
// values are those buildChangeStatement gives the insert of such a row.
class InsertShape {
public:
    // Throws as buildChangeStatement does for insertOf(rows, row).
    InsertShape(const NewRows& rows, std::size_t row, const TableSchema& table,
                const ChangeDialect& dialect);
    const std::string& sql() const { return sql_; }
    bool fits(const std::vector<Value>& row) const;  // its nulls in the same columns
    // The values of a row that fits, in marker order; a text longer than its column is
    // refused as buildChangeStatement refuses it.
    std::vector<BoundValue> values(const std::vector<Value>& row) const;

private:
    std::vector<const TableColumn*> bound_;  // of each column; null where the row is null
    std::string sql_;
};

// The query that reads a stored row back (ApplyResult::stored): the change's fields, in its
// order, of the row whose identity is the one marker.
struct StoredRowQuery {
    std::string sql;
    std::vector<DeclaredType> types;  // of each column read
};
StoredRowQuery buildStoredRowQuery(const Change& change, const TableSchema& table,
                                   const ChangeDialect& dialect);
// Whether an apply of `change` reads its row back.
bool readsStoredRow(const Change& change, const TableSchema& table,
                    const ChangeStatement& statement);

}  // namespace zd::server
