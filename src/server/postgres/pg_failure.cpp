/*
 * Turns a SQLSTATE into a Spanish cause and keeps the server's wording apart as the detail.
 * pgStatementFailure takes the code and text from the failed result, or the text from the
 * connection when the result offers none, and passes them to pgCause. A code is tried on its own
 * before its two-character class, and whatever matches nothing gets the generic refusal.
 */
#include "server/postgres/pg_failure.h"

#include "platform/core/failure_cause.h"
#include "platform/core/text.h"

namespace zd::server {

namespace {

// An empty SQLSTATE gives an empty prefix and so belongs to no class.
bool inClass(std::string_view sqlstate, std::string_view cls) {
    return sqlstate.substr(0, 2) == cls;
}

// Connection messages can run over several lines and end in a line break; a null one gives an
// empty text.
std::string firstLine(const char* message) {
    std::string text = message ? message : "";
    const auto end = text.find('\n');
    if (end != std::string::npos) text.erase(end);
    return trim(text);
}

}  // namespace

bool isLoginRefusal(std::string_view sqlstate) {
    return inClass(sqlstate, "28");
}

// The order of the tests matters: 23505 must come before class 23, or a duplicate key would be
// told as a broken rule. A P0001 without text falls through to the generic refusal.
std::string pgCause(std::string_view s, const std::string& text) {
    if (s == "P0001" && !text.empty()) return text;
    if (s == "23505") return causeMessage(FailureCause::Duplicate);
    if (inClass(s, "23"))
        return "un valor no cumple una regla de la base de datos (un dato obligatorio, una "
               "referencia o una condición)";
    if (s == "22001") return "un valor es más largo de lo que admite su columna";
    if (inClass(s, "22")) return "un valor no es válido para la operación o para su columna";
    if (s == "25P02")
        return "la transacción se anuló por un error anterior; no se guardó nada de ella";
    if (inClass(s, "40") || s == "55P03") return causeMessage(FailureCause::Busy);
    if (s == "42501") return "el usuario no tiene permiso para esta operación en la base de datos";
    // These stand before the class 42 test, which would otherwise report a missing table or column
    // as a rejected statement.
    if (s == "42P01" || s == "42703" || s == "42883" || s == "42704" || s == "3F000")
        return causeMessage(FailureCause::SchemaMismatch);
    if (inClass(s, "42")) return "la base de datos no acepta la sentencia SQL";
    if (s == "53100") return causeMessage(FailureCause::DiskFull);
    if (s == "53200") return causeMessage(FailureCause::OutOfMemory);
    if (s == "53300")
        return "el servidor de base de datos no admite más conexiones; intente de nuevo en unos "
               "momentos";
    if (inClass(s, "53"))
        return "el servidor de base de datos no tiene recursos suficientes; intente de nuevo en "
               "unos momentos";
    if (s == "57014") return "el servidor de base de datos canceló la operación; intente de nuevo";
    if (inClass(s, "57"))
        return "el servidor de base de datos se está deteniendo o reiniciando; intente de nuevo "
               "en unos momentos";
    if (inClass(s, "08")) return causeMessage(FailureCause::Unreachable);
    if (isLoginRefusal(s)) return "el usuario o la contraseña no son válidos";
    if (s == "3D000") return "la base de datos no existe en el servidor";
    if (s == "XX001" || s == "XX002") return causeMessage(FailureCause::Corrupt);
    if (inClass(s, "58") || inClass(s, "XX")) return causeMessage(FailureCause::DiskError);
    return causeMessage(FailureCause::Refused);
}

// A lost connection may leave no result or one without a SQLSTATE. The code is then empty, the
// cause is the generic refusal and the detail says "(sin SQLSTATE)". The fields belong to the
// result, so they are copied into strings that outlive it.
PgFailure pgStatementFailure(const PGresult* r, PGconn* conn) {
    const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
    const char* primary = r ? PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY) : nullptr;
    const std::string sqlstate = state ? state : "";
    const std::string text = primary ? primary : firstLine(PQerrorMessage(conn));
    PgFailure failure;
    failure.cause = pgCause(sqlstate, text);
    failure.detail =
        "PostgreSQL " + (sqlstate.empty() ? std::string("(sin SQLSTATE)") : sqlstate) + ": " + text;
    failure.loginRefused = isLoginRefusal(sqlstate);
    return failure;
}

}  // namespace zd::server
