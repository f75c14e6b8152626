/*
 * Turns a failed SQLite call, or a cause already in words, into the Error the user reads.
 * checkSqlite hands a failing code to serverError, which takes the cause from the connection
 * through spanishCause and adds the prefix and the provider.
 */
#include "server/server_error.h"

#include <string>

namespace zd::server {

namespace {

std::string spanishCause(sqlite3* db) {
    const std::string message = sqlite3_errmsg(db);
    // Matched on the extended code, so a constraint other than a key, such as
    // SQLITE_CONSTRAINT_NOTNULL, falls to the default and gives SQLite's text alone.
    switch (sqlite3_extended_errcode(db)) {
        case SQLITE_BUSY:
        case SQLITE_BUSY_SNAPSHOT:
        case SQLITE_LOCKED:
            return "la base de datos está ocupada por otro usuario; intente de nuevo (" + message +
                   ")";
        case SQLITE_CONSTRAINT_PRIMARYKEY:
        case SQLITE_CONSTRAINT_UNIQUE:
            return "ya existe un registro con la misma llave (" + message + ")";
        case SQLITE_READONLY:
            return "la base de datos es de solo lectura (" + message + ")";
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return "el archivo no es una base de datos válida (" + message + ")";
        default:
            return message;
    }
}

}  // namespace

Error serverError(std::string_view cause, std::string_view provider) {
    std::string text = "Error del servidor de aplicaciones: ";
    text += cause;
    if (!provider.empty()) text.append(" (proveedor ").append(provider).append(")");
    return Error(text);
}

Error serverError(sqlite3* db, std::string_view provider) {
    return serverError(spanishCause(db), provider);
}

// The cause is read from db, not from rc: call this before anything else uses the connection.
void checkSqlite(int rc, sqlite3* db, std::string_view provider) {
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) throw serverError(db, provider);
}

}  // namespace zd::server
