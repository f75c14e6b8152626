#pragma once
// The one place where the module's SQL texts are adapted to each backend's dialect. Texts
// are otherwise run exactly as written.
//
// Both backends:
// - "DELETE <table> WHERE ..." (FROM omitted) becomes "DELETE FROM <table> WHERE ...".
// Embedded backend (SQLite; ":name" parameters are understood natively):
// - a trailing "FOR UPDATE" (row lock of a read inside a write transaction) is dropped:
//   a write transaction there already holds the database's single write lock.
// PostgreSQL backend:
// - ":name" and "@name" markers become "$n": the same name (case-insensitive) is the same
//   number, numbered in order of first appearance; a positional "?" becomes a "$n" of its
//   own, bound null (see connection.h). A "::type" cast is not a parameter.
// - "FOR UPDATE" is kept: it locks the rows read until the transaction ends.
// Literals, quoted names and comments are never changed.
#include <string>
#include <string_view>
#include <vector>

namespace zd::server {

std::string adaptSql(std::string_view sql);
// Whether the text is a SELECT that ends in a top-level "FOR UPDATE": a read whose purpose is
// to lock its rows.
bool isRowLockRead(std::string_view sql);

struct PostgresText {
    std::string text;
    // The parameter name of each "$n" (index n - 1), without its marker; empty for a "?".
    std::vector<std::string> parameterNames;
};
PostgresText adaptSqlForPostgres(std::string_view sql);

}  // namespace zd::server
