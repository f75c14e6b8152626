#pragma once
// Errors of the application server as the user sees them:
//   "Error del servidor de aplicaciones: <cause>" and, when a provider is named,
//   " (proveedor <name>)".
// The cause is a Spanish sentence chosen by what went wrong (platform/core/failure_cause.h);
// the database library's own text and code go into the error's detail and the log, never
// into the message. Parameter values never appear in these messages. Each backend turns its
// library's failures into this form (sqlite/sqlite_error.h, postgres/pg_session.h).
#include <string>
#include <string_view>

#include "platform/core/error.h"

namespace zd::server {

// A text holding a second statement is refused with this cause on every backend, before
// anything of it runs.
inline constexpr const char* kSecondStatementCause =
    "el texto contiene más de una sentencia SQL; se envía una por vez";

// Logs the detail (when there is one) and returns the error.
Error serverError(std::string_view cause, std::string_view provider = {}, std::string detail = {});

}  // namespace zd::server
