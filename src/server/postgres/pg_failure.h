#pragma once
// How a PostgreSQL failure is told. The SQLSTATE of the failure (its class, and a few codes
// of their own) chooses a Spanish cause, shared with the other backends where one fits
// (platform/core/failure_cause.h):
//
//   08 connection            → unreachable            28 login          → user or password
//   22 data (22001: too long) → value not admitted     23 constraint     → duplicate key
//                                                                          (23505) or a rule
//   25P02 transaction aborted → nothing of it kept     3D000             → no such database
//   40, 55P03 serialization, deadlock, lock → busy     42501             → no permission
//   42 undefined table, column, function → layout      42 other (syntax) → statement refused
//   53 resources (53100 disk, 53200 memory, 53300 connections)
//   57 shutdown or cancel (57014 cancelled)            58, XX → disk error, damaged data
//   P0001 a trigger's RAISE: its text, the database's own rule, as written
//
// and anything else is the generic refusal. The server's own text never enters the cause: it
// is the detail ("PostgreSQL <SQLSTATE>: <text>"), offered behind the error box's details
// button and logged.
#include <string>
#include <string_view>

#include <libpq-fe.h>

namespace zd::server {

struct PgFailure {
    std::string cause;   // Spanish, lower case, no final period
    std::string detail;  // the server's or libpq's text, with its SQLSTATE
    bool loginRefused = false;
};

// The cause chosen by a SQLSTATE (five characters; empty: unknown) — `text` is the server's
// message, used only for a RAISE.
std::string pgCause(std::string_view sqlstate, const std::string& text);
bool isLoginRefusal(std::string_view sqlstate);

// A failed statement: its result's SQLSTATE and message, or without a result the
// connection's own text.
PgFailure pgStatementFailure(const PGresult* result, PGconn* conn);

}  // namespace zd::server
