#pragma once
// The columns of a table as the database declares them, read from the schema itself
// (names are bound as values, never spliced into a text).
#include <string>
#include <string_view>
#include <unordered_map>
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
    // The table has triggers of its own, which may rewrite a row it stores: a change applied
    // to it reads the row back (ApplyResult::stored).
    bool hasTriggers = false;

    // Case-insensitive; nullptr when the table has no such column.
    const TableColumn* find(std::string_view column) const;
};

// Throws zd::Error "La tabla '<name>' no existe en la base de datos" for an unknown table
// (views included: their rows cannot be stored).
TableSchema readTableSchema(sqlite3* db, StatementCache& statements, const std::string& table,
                            std::string_view provider);

// The layouts of the tables one connection stores changes in, each read once: the module
// never changes the schema while it runs. An unknown table is not kept (asked again, it is
// refused again).
class TableLayouts {
public:
    const TableSchema& of(sqlite3* db, StatementCache& statements, const std::string& table,
                          std::string_view provider);

private:
    std::unordered_map<std::string, TableSchema> byName_;  // by the name as asked, upper-cased
};

// An identifier between double quotes, inner double quotes doubled.
std::string quoteIdentifier(std::string_view name);

}  // namespace zd::server
