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
