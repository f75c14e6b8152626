/*
 * Creates the schema on whichever backend a path names, and copies a SQLite database into an empty
 * PostgreSQL one. The copy checks the target, lists the source's tables, then makes the schema,
 * inserts and recounts in one transaction on a single session. COMMIT is reached only when every
 * count agrees.
 */
#include "server/database_tools.h"

#include <utility>
#include <vector>

#include "platform/core/error.h"
#include "server/backends.h"
#include "server/postgres/pg_row_writer.h"
#include "server/postgres/pg_schema.h"
#include "server/postgres/pg_session.h"
#include "server/sql/table_schema.h"
#include "server/sqlite/sqlite_database.h"

namespace zd::server {

namespace {

constexpr const char* kProvider = "DtsPGeneral";

// Inside copyDatabase's transaction this also counts rows not yet committed, because it runs on
// the same session. libpq returns the count as text, hence stoll.
std::int64_t pgCount(PgSession& target, const std::string& table) {
    const auto r = target.exec(("SELECT COUNT(*) FROM " + quoteIdentifier(table)).c_str());
    return std::stoll(PQgetvalue(r.get(), 0, 0));
}

// The target must be empty: no table at all, or the schema with no rows.
void requireEmptyTarget(PgSession& target, const std::string& to) {
    // zd_schema is left out so that a schema made beforehand, with its own row or rows there,
    // still counts as empty.
    const auto tables = target.exec(
        "SELECT tablename FROM pg_tables WHERE schemaname = current_schema()"
        " AND tablename <> 'zd_schema' ORDER BY 1");
    for (int i = 0; i < tables.rows(); ++i) {
        const std::string table = PQgetvalue(tables.get(), i, 0);
        if (const auto rows = pgCount(target, table); rows > 0)
            throw Error("La base de datos destino " + describePgTarget(to) +
                        " no está vacía (la tabla " + table + " tiene " + std::to_string(rows) +
                        " filas); no se copió nada");
    }
}

}  // namespace

void createSchema(const std::string& path) {
    if (isPostgresTarget(path)) return createPostgresSchema(path);
    createDatabaseFile(path);
}

CopySummary copyDatabase(const std::string& from, const std::string& to, std::ostream& progress) {
    // The source is opened before the target, so a wrong file path fails without contacting
    // PostgreSQL.
    auto source = openSqliteConnection(from);
    std::string noPassword;  // the URI, ~/.pgpass or PGPASSWORD give the login
    PgSession target(to, {}, noPassword);
    requireEmptyTarget(target, to);

    const auto tables = source->open(
        kProvider,
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"
        " ORDER BY name",
        {});
    progress << "Copiando " << from << " a " << describePgTarget(to) << "\n";
    // PostgreSQL can roll back CREATE TABLE, so the schema belongs inside the transaction together
    // with the rows.
    target.exec("BEGIN");
    if (!pgHasTables(target)) target.exec(postgresSchemaText().c_str());
    PgRowWriter writer(target);
    CopySummary summary;
    std::vector<std::pair<std::string, std::int64_t>> copied;
    for (const auto& row : tables.rows) {
        const std::string table = row[0].asString();
        const auto rows = source->open(kProvider, "SELECT * FROM " + quoteIdentifier(table), {});
        // Columns are passed by name, in the order of the values, so the two databases need not
        // declare them in the same order.
        std::vector<std::string> columns;
        for (const auto& c : rows.columns) columns.push_back(c.name);
        for (const auto& values : rows.rows) writer.insert(table, columns, values);
        const auto count = static_cast<std::int64_t>(rows.rows.size());
        copied.emplace_back(table, count);
        summary.rows += count;
        progress << "  " << table << ": " << count << " filas\n" << std::flush;
    }
    // Every table holds what the source holds, or nothing is kept.
    for (const auto& [table, count] : copied) {
        // pgCount quotes the name and PostgreSQL matches quoted names by exact case, so the count
        // uses the target's spelling from the writer, not the source's.
        const std::int64_t there = pgCount(target, writer.schemaOf(table).name);
        if (there != count)
            throw Error("La tabla " + table + " tiene " + std::to_string(there) +
                        " filas en el destino y " + std::to_string(count) +
                        " en el origen; no se copió nada");
    }
    target.exec("COMMIT");
    summary.tables = static_cast<int>(copied.size());
    return summary;
}

}  // namespace zd::server
