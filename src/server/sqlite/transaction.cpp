/*
 * Runs transaction statements and ties a unit of writes to a scope. WriteScope decides at
 * construction whether it owns a transaction, a savepoint or neither, and commit() and the
 * destructor follow that choice. With neither, both send nothing and the outcome rests with the
 * outer transaction.
 */
#include "server/sqlite/transaction.h"

#include <string>

#include "server/sqlite/sqlite_error.h"

namespace zd::server {

void execSql(sqlite3* db, const char* sql, std::string_view provider) {
    checkSqlite(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, provider);
}

void runPrepared(sqlite3* db, StatementCache& statements, const char* sql,
                 std::string_view provider) {
    StatementUse use(statements.statement(std::string(sql), provider));
    checkSqlite(sqlite3_step(use.get()), db, provider);
}

WriteScope::WriteScope(sqlite3* db, StatementCache& statements, std::string_view provider,
                       bool oneStatement)
    : db_(db),
      statements_(statements),
      provider_(provider),
      nested_(sqlite3_get_autocommit(db) == 0),
      savepoint_(nested_ && !oneStatement) {
    if (!nested_)
        runPrepared(db_, statements_, "BEGIN IMMEDIATE", provider_);
    else if (savepoint_)
        runPrepared(db_, statements_, "SAVEPOINT zd_apply", provider_);
}

WriteScope::~WriteScope() {
    // Plain sqlite3_exec is used from here on because runPrepared can throw, which a destructor
    // must not do. ROLLBACK TO leaves the savepoint open, hence the RELEASE.
    if (done_) return;
    // Best effort: a failed rollback leaves SQLite to undo the transaction itself.
    if (savepoint_)
        sqlite3_exec(db_, "ROLLBACK TO zd_apply; RELEASE zd_apply", nullptr, nullptr, nullptr);
    else if (!nested_ && sqlite3_get_autocommit(db_) == 0)
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

void WriteScope::commit() {
    if (!nested_)
        runPrepared(db_, statements_, "COMMIT", provider_);
    else if (savepoint_)
        runPrepared(db_, statements_, "RELEASE zd_apply", provider_);
    // Reached only if the statement above succeeded; otherwise the destructor still rolls back.
    done_ = true;
}

}  // namespace zd::server
