/*
 * Turns a failed SQLite call into the program's Error. checkSqlite lets the three success codes
 * pass and otherwise throws what serverError builds from the handle's last code and text:
 * sqliteCause sorts them into a FailureCause for the message, and sqliteDetail keeps the raw code
 * and text. As the error is read from the handle, the check must come before another call on it.
 */
#include "server/sqlite/sqlite_error.h"

#include <string>

namespace zd::server {

namespace {

bool mentions(const std::string& text, std::string_view what) {
    return text.find(what) != std::string::npos;
}

}  // namespace

FailureCause sqliteCause(int extendedCode, const std::string& text) {
    // The low byte is the primary code: SQLITE_CONSTRAINT_UNIQUE, 2067, gives 19, which is
    // SQLITE_CONSTRAINT.
    switch (extendedCode & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return FailureCause::Busy;
        case SQLITE_READONLY:
            return FailureCause::ReadOnly;
        case SQLITE_CONSTRAINT:
            // Here the full code is needed: 2067 is a Duplicate, while a NOT NULL failure, 1299,
            // has the same low byte and is Refused.
            return extendedCode == SQLITE_CONSTRAINT_PRIMARYKEY ||
                           extendedCode == SQLITE_CONSTRAINT_UNIQUE
                       ? FailureCause::Duplicate
                       : FailureCause::Refused;
        case SQLITE_FULL:
            return FailureCause::DiskFull;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return FailureCause::Corrupt;
        case SQLITE_IOERR:
        case SQLITE_CANTOPEN:
        case SQLITE_PROTOCOL:
            return FailureCause::DiskError;
        case SQLITE_NOMEM:
            return FailureCause::OutOfMemory;
        case SQLITE_ERROR:
            // The texts SQLite gives a statement naming a table or column the file lacks.
            if (mentions(text, "no such table") || mentions(text, "no such column") ||
                mentions(text, "has no column named"))
                return FailureCause::SchemaMismatch;
            // SQLITE_ERROR covers many kinds of failure, so the other texts end as Refused.
            break;
        default:
            break;
    }
    return FailureCause::Refused;
}

std::string sqliteDetail(int extendedCode, const std::string& text) {
    return "SQLite " + std::to_string(extendedCode) + ": " + text;
}

Error serverError(sqlite3* db, std::string_view provider) {
    const int code = sqlite3_extended_errcode(db);
    const std::string text = sqlite3_errmsg(db);
    // A trigger's RAISE text is the database's own rule, written for the user: it stays.
    if (code == SQLITE_CONSTRAINT_TRIGGER) return serverError(text, provider);
    return serverError(causeMessage(sqliteCause(code, text)), provider, sqliteDetail(code, text));
}

void checkSqlite(int rc, sqlite3* db, std::string_view provider) {
    if (rc != SQLITE_OK && rc != SQLITE_ROW && rc != SQLITE_DONE) throw serverError(db, provider);
}

}  // namespace zd::server
