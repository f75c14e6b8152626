#pragma once
// Inserting rows of demonstration data: one prepared statement per table and column list,
// reused for every row. BLOB columns receive the bytes of a text value.
#include <map>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "platform/core/value.h"
#include "server/statement_cache.h"
#include "server/table_schema.h"

namespace zd::server::demo {

struct DemoField {
    const char* column;
    Value value;
};

class DemoWriter {
public:
    explicit DemoWriter(sqlite3* db) : db_(db), statements_(db) {}

    // Throws zd::Error for an unknown table or column, or when the row is refused.
    void insert(const std::string& table, const std::vector<DemoField>& fields);

private:
    const TableSchema& schemaOf(const std::string& table);

    sqlite3* db_;
    StatementCache statements_;
    std::map<std::string, TableSchema> schemas_;
};

// Value helpers for the data tables.
Value date(int year, int month, int day);
Value timeOfDay(int hour, int minute);

}  // namespace zd::server::demo
