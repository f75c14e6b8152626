#pragma once
// Prepared statements of one connection, kept per SQL text and reused: a statement handed
// out is reset and has no bindings. The least recently used statement is finalized once
// more than `capacity` texts are held (composed texts such as lookups vary without end).
// Results are never kept.
//
// Not thread-safe: one cache belongs to one connection and is used by one thread at a time.
// The cache does not own the database handle and must be destroyed before it is closed.
#include <cstddef>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include <sqlite3.h>

namespace zd::server {

class StatementCache {
public:
    explicit StatementCache(sqlite3* db, std::size_t capacity = 128);
    ~StatementCache();
    StatementCache(const StatementCache&) = delete;
    StatementCache& operator=(const StatementCache&) = delete;

    // The statement for exactly one SQL statement in `sql`; throws zd::Error (naming the
    // provider) when it does not compile or when the text holds a second statement.
    sqlite3_stmt* statement(const std::string& sql, std::string_view provider);

    std::size_t size() const { return entries_.size(); }
    void clear();

private:
    struct Entry {
        std::string sql;
        sqlite3_stmt* statement;
    };

    sqlite3* db_;
    std::size_t capacity_;
    std::list<Entry> entries_;  // most recently used first
    std::unordered_map<std::string_view, std::list<Entry>::iterator> index_;
};

// Compiles exactly one SQL statement of `sql` (blanks, comments and semicolons may follow
// it); throws serverError naming the provider when it does not compile, when the text is
// empty, or when a second statement follows (kSecondStatementCause): SQLite would run the
// first and ignore the rest. The caller finalizes the statement.
sqlite3_stmt* prepareOneStatement(sqlite3* db, const std::string& sql, std::string_view provider,
                                  unsigned flags = 0);

// Resets a statement and drops its bindings when the scope ends, errors included.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

}  // namespace zd::server
