#pragma once
// Inserting rows of demonstration data into either backend: one prepared statement per table
// and column list, reused for every row. BLOB columns receive the bytes of a text value.
#include <map>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "platform/core/value.h"
#include "server/postgres/pg_row_writer.h"
#include "server/sqlite/sqlite_table_schema.h"
#include "server/sqlite/statement_cache.h"

namespace zd::server::demo {

struct DemoField {
    const char* column;
    Value value;
};

// Where the rows go: the embedded database or a PostgreSQL one.
class DemoWriter {
public:
    virtual ~DemoWriter() = default;
    // Throws zd::Error for an unknown table or column, or when the row is refused.
    virtual void insert(const std::string& table, const std::vector<DemoField>& fields) = 0;
};

class SqliteDemoWriter final : public DemoWriter {
public:
    explicit SqliteDemoWriter(sqlite3* db) : db_(db), statements_(db) {}

    void insert(const std::string& table, const std::vector<DemoField>& fields) override;

private:
    // The statement text and the columns of one table and column list, worked out once.
    struct InsertPlan {
        std::string sql;
        std::vector<const TableColumn*> columns;  // into schemas_, whose nodes never move
    };
    const TableSchema& schemaOf(const std::string& table);
    const InsertPlan& planFor(const std::string& table, const std::vector<DemoField>& fields);

    sqlite3* db_;
    StatementCache statements_;
    std::map<std::string, TableSchema> schemas_;
    std::map<std::string, InsertPlan> plans_;  // by table and column names
};

class PgDemoWriter final : public DemoWriter {
public:
    explicit PgDemoWriter(PgSession& session) : rows_(session) {}

    void insert(const std::string& table, const std::vector<DemoField>& fields) override;

private:
    PgRowWriter rows_;
};

// Value helpers for the data tables.
Value date(int year, int month, int day);
Value timeOfDay(int hour, int minute);

}  // namespace zd::server::demo
