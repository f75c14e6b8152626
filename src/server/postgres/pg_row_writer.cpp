/*
 * Inserts one row per call through the session's prepared statements. The SQL text depends only on
 * the table and the column list, so later rows with the same list find the statement already
 * prepared.
 */
#include "server/postgres/pg_row_writer.h"

#include "platform/core/error.h"
#include "server/postgres/pg_connection.h"

namespace zd::server {

// Reads each table's schema once per writer. A std::map keeps its elements in place, so a returned
// reference outlives later additions.
const TableSchema& PgRowWriter::schemaOf(const std::string& table) {
    auto found = schemas_.find(table);
    if (found == schemas_.end())
        found = schemas_.emplace(table, readPgTableSchema(session_, table, {})).first;
    return found->second;
}

void PgRowWriter::insert(const std::string& table, const std::vector<std::string>& columns,
                         const std::vector<Value>& values) {
    const TableSchema& schema = schemaOf(table);
    std::string sql = "INSERT INTO " + quoteIdentifier(schema.name) + " (";
    std::string marks;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const TableColumn* column = schema.find(columns[i]);
        if (!column)
            throw Error("La columna '" + columns[i] + "' no existe en la tabla '" + table + "'");
        sql += (i == 0 ? "" : ", ") + quoteIdentifier(column->name);
        marks += (i == 0 ? "$" : ", $") + std::to_string(i + 1);
    }
    sql += ") VALUES (" + marks + ")";
    const auto& prepared = session_.prepare(sql, static_cast<int>(columns.size()), table);
    std::vector<PgParam> bound;
    bound.reserve(values.size());
    // Values pair with columns by position; at() throws when there are more values than
    // parameters.
    for (std::size_t i = 0; i < values.size(); ++i)
        bound.push_back(pgParam(values[i], prepared.paramTypes.at(i)));
    session_.run(prepared, bound, table);
}

}  // namespace zd::server
