#pragma once
// Inserting many rows into a PostgreSQL database (demonstration data, copying a database):
// one prepared INSERT per table and column list, reused for every row. Column names are
// checked against the table's schema and quoted; values are converted to each column's type
// (bytea columns receive the bytes of a text value). ZD_ROWID is the server's to fill.
#include <map>
#include <string>
#include <vector>

#include "platform/core/value.h"
#include "server/postgres/pg_session.h"
#include "server/sql/table_schema.h"

namespace zd::server {

class PgRowWriter {
public:
    explicit PgRowWriter(PgSession& session) : session_(session) {}

    // Throws zd::Error for an unknown table or column, or when the row is refused.
    void insert(const std::string& table, const std::vector<std::string>& columns,
                const std::vector<Value>& values);

    const TableSchema& schemaOf(const std::string& table);

private:
    PgSession& session_;
    std::map<std::string, TableSchema> schemas_;
};

}  // namespace zd::server
