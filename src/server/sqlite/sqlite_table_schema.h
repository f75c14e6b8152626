#pragma once
// A table's declared columns (server/sql/table_schema.h) read from an embedded database's
// own catalogue, and the layouts one connection keeps.
#include <string>
#include <string_view>
#include <unordered_map>

#include <sqlite3.h>

#include "server/sql/table_schema.h"
#include "server/sqlite/statement_cache.h"

namespace zd::server {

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

}  // namespace zd::server
