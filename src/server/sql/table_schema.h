#pragma once
// The columns of a table as the database declares them. Each backend reads them from its own
// catalogue (sqlite/sqlite_table_schema.h, postgres/pg_connection.h), binding names as
// values, never splicing them into a text.
#include <string>
#include <string_view>
#include <vector>

#include "server/sql/declared_type.h"

namespace zd::server {

struct TableColumn {
    std::string name;  // as declared
    DeclaredType type;
};

struct TableSchema {
    std::string name;  // as declared
    std::vector<TableColumn> columns;
    // The table has triggers of its own, which may rewrite a row it stores: a change applied
    // to it reads the row back (ApplyResult::stored).
    bool hasTriggers = false;
    // The primary key's columns in key order, as declared; empty when the table has none.
    std::vector<std::string> key;

    // Case-insensitive; nullptr when the table has no such column.
    const TableColumn* find(std::string_view column) const;
};

// An identifier between double quotes, inner double quotes doubled.
std::string quoteIdentifier(std::string_view name);

}  // namespace zd::server
