#pragma once
// The columns of a table as the database declares them, read from the schema itself
// (names are bound as values, never spliced into a text).
#include <string>
#include <string_view>
#include <vector>

#include <sqlite3.h>

#include "server/declared_type.h"
#include "server/statement_cache.h"

namespace zd::server {

struct TableColumn {
    std::string name;  // as declared
    DeclaredType type;
};

struct TableSchema {
    std::string name;  // as declared
    std::vector<TableColumn> columns;

    // Case-insensitive; nullptr when the table has no such column.
    const TableColumn* find(std::string_view column) const;
};

// Throws zd::Error "La tabla '<name>' no existe en la base de datos" for an unknown table
// (views included: their rows cannot be stored).
TableSchema readTableSchema(sqlite3* db, StatementCache& statements, const std::string& table,
                            std::string_view provider);

// An identifier between double quotes, inner double quotes doubled.
std::string quoteIdentifier(std::string_view name);

}  // namespace zd::server
