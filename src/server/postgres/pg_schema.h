#pragma once
// The database schema (server/schema/schema.h) on PostgreSQL. The one schema text is turned into
// PostgreSQL's dialect:
//   CHAR(n) COLLATE RTRIM → CHAR(n) (character(n) already compares blank-padded)
//   DATETIME → TIMESTAMP(3) (dates compare, sort and aggregate as dates; milliseconds, as
//              the system keeps them), BLOB → BYTEA, MONEY and FLOAT → DOUBLE PRECISION
//   every table gains ZD_ROWID BIGINT GENERATED ALWAYS AS IDENTITY UNIQUE: the row identity
//   the server uses to touch exactly the fetched row (never reused, unchanged by updates,
//   never written by clients); the schema version goes to the table ZD_SCHEMA, readable by
//   every login; the header levels' upkeep is PostgreSQL's own (schema_levels.h).
#include <string>

#include "server/postgres/pg_session.h"

namespace zd::server {

std::string postgresSchemaText();

// Whether the connected database's current schema has any table.
bool pgHasTables(PgSession& session);

// Creates the schema in the empty database `target` in one transaction. Throws zd::Error
// "La base de datos <name> ya tiene tablas; ..." when it is not empty (nothing is changed).
void createPostgresSchema(const std::string& target);

}  // namespace zd::server
