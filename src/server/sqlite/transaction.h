#pragma once
// Transactions on one SQLite handle.
//
// Writes take the write lock at once (BEGIN IMMEDIATE): a second workstation waits for it
// (busy timeout of the connection) instead of failing later on a lock upgrade.
#include <string_view>

#include <sqlite3.h>

#include "server/sqlite/statement_cache.h"

namespace zd::server {

// Runs a text without parameters or rows (BEGIN, COMMIT, PRAGMA ...); throws serverError.
void execSql(sqlite3* db, const char* sql, std::string_view provider = {});
// The same for one statement kept prepared in `statements`: the transaction statements every
// save sends, compiled once per connection.
void runPrepared(sqlite3* db, StatementCache& statements, const char* sql,
                 std::string_view provider = {});

// One apply's unit of work: its own BEGIN IMMEDIATE ... COMMIT when no transaction is open,
// otherwise a savepoint inside the open transaction. Everything done in the scope is undone
// unless commit() was reached. Inside an open transaction, a scope whose work is one statement
// that SQLite undoes whole by itself when it fails (`oneStatement`: no trigger can add writes
// of its own) takes no savepoint.
class WriteScope {
public:
    WriteScope(sqlite3* db, StatementCache& statements, std::string_view provider,
               bool oneStatement = false);
    ~WriteScope();
    WriteScope(const WriteScope&) = delete;
    WriteScope& operator=(const WriteScope&) = delete;

    void commit();  // throws serverError; the scope is then rolled back on destruction

private:
    sqlite3* db_;
    StatementCache& statements_;
    std::string_view provider_;
    bool nested_;
    bool savepoint_;
    bool done_ = false;
};

}  // namespace zd::server
