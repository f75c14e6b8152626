/*
 * Derives PostgreSQL's schema script from the common table text, line by line, and runs it on an
 * empty database. The type replacements work on plain text, and the row identity is added where a
 * table's closing line is met. The version table comes last, after the tables and the header
 * levels' own statements.
 */
#include "server/postgres/pg_schema.h"

#include <sstream>

#include "platform/core/error.h"
#include "server/schema/schema.h"
#include "server/schema/schema_levels.h"

namespace zd::server {

namespace {

// The search goes on after the inserted text, so a replacement containing `from` is not replaced
// again. `from` must not be empty: it would match without end.
void replaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::string postgresSchemaText() {
    std::istringstream in(tablesText());
    std::string out, line;
    bool inTable = false;
    while (std::getline(in, line)) {
        replaceAll(line, " COLLATE RTRIM", "");
        replaceAll(line, " DATETIME", " TIMESTAMP(3)");
        replaceAll(line, " BLOB", " BYTEA");
        replaceAll(line, " MONEY", " DOUBLE PRECISION");
        replaceAll(line, " FLOAT", " DOUBLE PRECISION");
        if (line.rfind("CREATE TABLE", 0) == 0) inTable = true;
        if (inTable && line == ");") {
            // After "A INTEGER\n" this leaves a comma at the start of its own line; the
            // replacement after the loop joins it to "A INTEGER".
            out += ",\n    ZD_ROWID BIGINT GENERATED ALWAYS AS IDENTITY UNIQUE\n";
            inTable = false;
        }
        out += line + "\n";
    }
    // The lines before each ");" end without a comma; the identity is appended after them.
    replaceAll(out, "\n,\n    ZD_ROWID", ",\n    ZD_ROWID");
    return out + postgresLevelsSchema() +
           "CREATE TABLE ZD_SCHEMA (VERSION INTEGER NOT NULL);\n"
           "INSERT INTO ZD_SCHEMA VALUES (" +
           std::to_string(kSchemaVersion) +
           ");\n"
           // Every login checks the version when it connects, whatever its rights on the tables.
           "GRANT SELECT ON ZD_SCHEMA TO PUBLIC;\n";
}

bool pgHasTables(PgSession& session) {
    const PgResult r =
        session.exec("SELECT 1 FROM pg_tables WHERE schemaname = current_schema() LIMIT 1");
    return r.rows() > 0;
}

void createPostgresSchema(const std::string& target) {
    // The session wipes the password it is given, so it needs a variable even for none.
    std::string noPassword;
    PgSession session(target, {}, noPassword);
    if (pgHasTables(session))
        throw Error("La base de datos " + describePgTarget(target) +
                    " ya tiene tablas; el esquema se crea solo en una base de datos vacía");
    // When a statement throws, COMMIT is not reached and the closing session discards the
    // transaction, tables included.
    session.exec("BEGIN");
    session.exec(postgresSchemaText().c_str());
    session.exec("COMMIT");
}

}  // namespace zd::server
