/*
 * Keeps compiled statements in a list ordered by use, with an index from SQL text to list node. A
 * hit moves its node to the front; a miss compiles through prepareOneStatement, then evicts from
 * the back. A returned handle stays owned by the cache and dies on eviction or clear().
 */
#include "server/sqlite/statement_cache.h"

#include <cctype>

#include "server/sql/sql_tokens.h"
#include "server/sqlite/sqlite_error.h"

namespace zd::server {

// With a capacity of 0, a new entry would be evicted, and its statement finalized, before being
// returned.
StatementCache::StatementCache(sqlite3* db, std::size_t capacity)
    : db_(db), capacity_(capacity == 0 ? 1 : capacity) {}

StatementCache::~StatementCache() {
    clear();
}

void StatementCache::clear() {
    // The index keys are views into the entries' own strings, so index entries go before the list
    // nodes they point into.
    index_.clear();
    for (auto& e : entries_) sqlite3_finalize(e.statement);
    entries_.clear();
}

sqlite3_stmt* StatementCache::statement(const std::string& sql, std::string_view provider) {
    if (auto found = index_.find(sql); found != index_.end()) {
        entries_.splice(entries_.begin(), entries_, found->second);
        sqlite3_stmt* st = found->second->statement;
        // Every use ends in a StatementUse, which resets it and drops its bindings.
        if (sqlite3_stmt_busy(st)) {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
        return st;
    }
    sqlite3_stmt* st = prepareOneStatement(db_, sql, provider, SQLITE_PREPARE_PERSISTENT);
    entries_.push_front({sql, st});
    index_.emplace(entries_.front().sql, entries_.begin());
    if (entries_.size() > capacity_) {
        index_.erase(entries_.back().sql);
        sqlite3_finalize(entries_.back().statement);
        entries_.pop_back();
    }
    return st;
}

sqlite3_stmt* prepareOneStatement(sqlite3* db, const std::string& sql, std::string_view provider,
                                  unsigned flags) {
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    const int rc =
        sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size() + 1), flags, &st, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(st);
        throw serverError(db, provider);
    }
    // SQLite reports success with a null statement for text holding only blanks or comments.
    if (!st) throw serverError("el texto no contiene ninguna sentencia SQL", provider);
    if (tail && !onlySeparators(tail)) {
        sqlite3_finalize(st);
        throw serverError(kSecondStatementCause, provider);
    }
    return st;
}

}  // namespace zd::server
