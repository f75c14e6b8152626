// zdserver copy: moves a whole embedded database onto an empty PostgreSQL database, in one
// transaction, with a progress line per table and a count check at the end.
#include <chrono>
#include <iostream>

#include "command_line.h"
#include "commands.h"
#include "platform/core/error.h"
#include "server/backends.h"
#include "server/pg_row_writer.h"
#include "server/pg_schema.h"
#include "server/pg_session.h"

namespace zdserver {

namespace {

constexpr const char* kProvider = "DtsPGeneral";

// Makes a name usable as an SQL identifier by doubling inner quotes: a"b becomes "a""b". Quoting
// also makes PostgreSQL take the name's case literally instead of folding it to lower case.
std::string quoted(const std::string& name) {
    std::string out = "\"";
    for (char c : name) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

std::int64_t pgCount(zd::server::PgSession& target, const std::string& table) {
    // COUNT(*) without GROUP BY yields exactly one row, so cell (0, 0) exists even for an empty
    // table; libpq hands it over as text, hence stoll.
    const auto r = target.exec(("SELECT COUNT(*) FROM " + quoted(table)).c_str());
    return std::stoll(PQgetvalue(r.get(), 0, 0));
}

// The target must be empty: no table at all, or the schema with no rows.
void requireEmptyTarget(zd::server::PgSession& target, const std::string& to) {
    // zd_schema is left out, so rows in it do not make the target count as occupied. With no
    // tables the loop below has nothing to check and the target passes.
    const auto tables = target.exec(
        "SELECT tablename FROM pg_tables WHERE schemaname = current_schema()"
        " AND tablename <> 'zd_schema' ORDER BY 1");
    for (int i = 0; i < tables.rows(); ++i) {
        const std::string table = PQgetvalue(tables.get(), i, 0);
        if (const auto rows = pgCount(target, table); rows > 0)
            throw zd::Error("La base de datos destino " + zd::server::describePgTarget(to) +
                            " no está vacía (la tabla " + table + " tiene " + std::to_string(rows) +
                            " filas); no se copió nada");
    }
}

}  // namespace

int runCopy(int argc, char** argv) {
    const Options options(argc, argv, {"--from", "--to"}, {});
    const std::string from = options.required("--from");
    const std::string to = options.required("--to");
    if (!zd::server::isPostgresTarget(to))
        throw zd::Error("--to debe ser un URI postgresql:// de una base de datos PostgreSQL");
    const auto started = std::chrono::steady_clock::now();

    auto source = zd::server::openSqliteConnection(from);
    std::string noPassword;  // the URI, ~/.pgpass or PGPASSWORD give the login
    zd::server::PgSession target(to, {}, noPassword);
    // Runs before BEGIN and before any write, so a refused target is left as it was found.
    requireEmptyTarget(target, to);

    const auto tables = source->open(
        kProvider,
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'"
        " ORDER BY name",
        {});
    std::cout << "Copiando " << from << " a " << zd::server::describePgTarget(to) << "\n";
    target.exec("BEGIN");
    // PostgreSQL can roll back CREATE TABLE, so creating the schema after BEGIN means a failed
    // copy leaves no new tables behind either. An empty schema that is already there is used as it
    // is.
    if (!zd::server::pgHasTables(target)) target.exec(zd::server::postgresSchemaText().c_str());
    zd::server::PgRowWriter writer(target);
    std::int64_t total = 0;
    std::vector<std::pair<std::string, std::int64_t>> copied;
    for (const auto& row : tables.rows) {
        const std::string table = row[0].asString();
        // The whole table is read into memory before its first row is written, so the largest
        // table sets the memory needed.
        const auto rows = source->open(kProvider, "SELECT * FROM " + quoted(table), {});
        std::vector<std::string> columns;
        // Column names travel with the rows, so each value is matched to its column by name and
        // not by the position it has in the target table.
        for (const auto& c : rows.columns) columns.push_back(c.name);
        for (const auto& values : rows.rows) writer.insert(table, columns, values);
        const auto count = static_cast<std::int64_t>(rows.rows.size());
        copied.emplace_back(table, count);
        total += count;
        std::cout << "  " << table << ": " << count << " filas\n" << std::flush;
    }
    // Every table holds what the source holds, or nothing is kept.
    for (const auto& [table, count] : copied) {
        // Counted inside the open transaction, which sees its own uncommitted rows. The name comes
        // from the writer's schema because pgCount quotes it, and a quoted name must match the
        // target's spelling exactly.
        const std::int64_t there = pgCount(target, writer.schemaOf(table).name);
        if (there != count)
            throw zd::Error("La tabla " + table + " tiene " + std::to_string(there) +
                            " filas en el destino y " + std::to_string(count) +
                            " en el origen; no se copió nada");
    }
    // The only point where the copy becomes permanent. An exception before it skips the COMMIT,
    // and PostgreSQL discards an open transaction when its session ends.
    target.exec("COMMIT");
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    std::cout << "Copia terminada: " << copied.size() << " tablas, " << total
              << " filas, cuentas verificadas, en " << ms.count() << " ms\n";
    return 0;
}

}  // namespace zdserver
