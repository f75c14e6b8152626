#pragma once
// Connecting to a PostgreSQL server so that a refusal is told by its cause and never repeats
// the connection text. libpq's own connection messages quote parts of that text (a password
// with a bad percent escape is quoted whole, a host name holding half a password too), so
// they never enter a message; what is kept of them for the detail has every quoted part and
// every secret replaced by "«…»".
//
// The attempt runs step by step (PQconnectStartParams / PQconnectPoll) with libpq's verbose
// error form, which keeps the SQLSTATE of the server's refusal (28P01 a wrong password,
// 3D000 no such database, 57P03 shutting down, 53300 too many connections); a target's
// connect_timeout bounds the whole attempt (none: libpq's and the system's own limits).
#include <optional>
#include <string>
#include <vector>

#include <libpq-fe.h>

#include "server/postgres/pg_failure.h"

namespace zd::server {

// What the target says of itself, as libpq reads it.
struct PgTarget {
    bool readable = false;
    std::string refusal;  // libpq's reason when it is not readable, redacted
    std::string host, port, dbname, password;
    int connectTimeoutSeconds = 0;  // 0: none given
};
// `secret` (the session's password) is never part of what is returned of the text.
PgTarget readPgTarget(const std::string& target, const std::string& secret = {});

// A new connection attempt carried to its end: the connection, CONNECTION_OK or not (the
// caller finishes it); null only without memory. `timedOut` tells whether the target's
// connect_timeout ended it.
PGconn* pgConnect(const char* const* keys, const char* const* values, int timeoutSeconds,
                  bool& timedOut);
// The same for PQreset of a lost connection; true when it is connected again.
bool pgReconnect(PGconn* conn, int timeoutSeconds, bool& timedOut);

// Why an attempt did not connect. `secrets` never appear in the detail (the passwords given
// and the target itself).
PgFailure pgConnectionFailure(PGconn* conn, bool timedOut, const std::vector<std::string>& secrets);

// libpq's text as it may be logged: quoted parts and each secret replaced by "«…»", the
// LOCATION lines of the verbose form left out, lines joined by " / ".
std::string redactConnectionText(const std::string& text, const std::vector<std::string>& secrets);

// The SQLSTATE a verbose libpq message carries ("FATAL:  28P01: …"); empty when none.
std::string sqlstateOfMessage(const std::string& text);

}  // namespace zd::server
