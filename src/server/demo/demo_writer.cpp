/*
 * Turns lists of column names and values into table rows. For SQLite, insert asks planFor for the
 * statement text and columns, which are checked against the table's schema the first time a column
 * list appears and then kept; for PostgreSQL the names and values are handed on to the row writer.
 */
#include "server/demo/demo_writer.h"

#include "platform/core/datetime.h"
#include "platform/core/error.h"
#include "server/sqlite/sqlite_error.h"
#include "server/sqlite/sqlite_values.h"

namespace zd::server::demo {

const TableSchema& SqliteDemoWriter::schemaOf(const std::string& table) {
    auto found = schemas_.find(table);
    if (found == schemas_.end())
        found = schemas_.emplace(table, readTableSchema(db_, statements_, table, "demo")).first;
    return found->second;
}

const SqliteDemoWriter::InsertPlan& SqliteDemoWriter::planFor(
    const std::string& table, const std::vector<DemoField>& fields) {
    std::string key = table;
    // The separator keeps the names apart: without it, columns "AB", "C" and "A", "BC" would share
    // a key. The order of the fields is part of the key too, because insert binds values by
    // position.
    for (const auto& f : fields) (key += '\x1f') += f.column;
    if (auto found = plans_.find(key); found != plans_.end()) return found->second;
    const TableSchema& schema = schemaOf(table);
    InsertPlan plan;
    plan.sql = "INSERT INTO " + quoteIdentifier(schema.name) + " (";
    std::string marks;
    for (const auto& f : fields) {
        const TableColumn* column = schema.find(f.column);
        if (!column)
            throw Error("La columna '" + std::string(f.column) + "' no existe en la tabla '" +
                        table + "'");
        // Uses the name as the schema spells it; the list is still empty only for the first
        // column, which therefore gets no comma.
        plan.sql += (plan.columns.empty() ? "" : ", ") + quoteIdentifier(column->name);
        marks += plan.columns.empty() ? "?" : ", ?";
        plan.columns.push_back(column);
    }
    plan.sql += ") VALUES (" + marks + ")";
    return plans_.emplace(std::move(key), std::move(plan)).first->second;
}

void SqliteDemoWriter::insert(const std::string& table, const std::vector<DemoField>& fields) {
    const InsertPlan& plan = planFor(table, fields);
    StatementUse use(statements_.statement(plan.sql, "demo"));
    // SQLite numbers parameters from 1, while fields and plan columns count from 0 in the same
    // order.
    for (std::size_t i = 0; i < fields.size(); ++i)
        bindValue(use.get(), static_cast<int>(i + 1), fields[i].value, plan.columns[i]->type.blob);
    checkSqlite(sqlite3_step(use.get()), db_, "demo");
}

void PgDemoWriter::insert(const std::string& table, const std::vector<DemoField>& fields) {
    std::vector<std::string> columns;
    std::vector<Value> values;
    for (const auto& f : fields) {
        columns.emplace_back(f.column);
        values.push_back(f.value);
    }
    rows_.insert(table, columns, values);
}

Value date(int year, int month, int day) {
    return Value(DateTime::fromDate(year, month, day));
}

Value timeOfDay(int hour, int minute) {
    return Value(DateTime::fromTime(hour, minute, 0));
}

}  // namespace zd::server::demo
