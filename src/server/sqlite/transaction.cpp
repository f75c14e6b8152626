#include "server/sqlite/transaction.h"

#include "server/sqlite/sqlite_error.h"

namespace zd::server {

void execSql(sqlite3* db, const char* sql, std::string_view provider) {
    checkSqlite(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, provider);
}

WriteScope::WriteScope(sqlite3* db, std::string_view provider)
    : db_(db), provider_(provider), nested_(sqlite3_get_autocommit(db) == 0) {
    execSql(db_, nested_ ? "SAVEPOINT zd_apply" : "BEGIN IMMEDIATE", provider_);
}

WriteScope::~WriteScope() {
    if (done_) return;
    // Best effort: a failed rollback leaves SQLite to undo the transaction itself.
    if (nested_)
        sqlite3_exec(db_, "ROLLBACK TO zd_apply; RELEASE zd_apply", nullptr, nullptr, nullptr);
    else if (sqlite3_get_autocommit(db_) == 0)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void WriteScope::commit() {
    execSql(db_, nested_ ? "RELEASE zd_apply" : "COMMIT", provider_);
    done_ = true;
}

}  // namespace zd::server
