/*
 * Reads a query in packets on a private database handle. The constructor opens the handle, begins
 * a transaction and prepares the statement; fetch() then steps through it, and finish() releases
 * the statement and transaction after the last row. total() counts on the same handle, or reuses
 * the number of rows fetched once reading is complete.
 */
#include "server/sqlite_cursor.h"

#include <cctype>

#include "server/query_result.h"
#include "server/server_error.h"
#include "server/sqlite_database.h"
#include "server/transaction.h"

namespace zd::server {

namespace {

// The text without trailing blanks and semicolons, to be read as a subquery.
std::string asSubquery(const std::string& text) {
    // A semicolon inside the parentheses of the COUNT query would be a syntax error, so "SELECT 1
    // ; " is cut to "SELECT 1".
    std::size_t end = text.size();
    while (end > 0 &&
           (std::isspace(static_cast<unsigned char>(text[end - 1])) || text[end - 1] == ';'))
        --end;
    return text.substr(0, end);
}

}  // namespace

SqliteCursor::SqliteCursor(const std::string& path, std::string provider, std::string runText,
                           std::string updateTable, const std::vector<Param>& params)
    : db_(openDatabaseFile(path)),
      provider_(std::move(provider)),
      runText_(std::move(runText)),
      updateTable_(std::move(updateTable)),
      params_(params) {
    try {
        // A cursor reads each page once: a small cache keeps its handle light.
        execSql(db_, "PRAGMA cache_size = -256", provider_);
        execSql(db_, "BEGIN", provider_);
        checkSqlite(sqlite3_prepare_v2(db_, runText_.c_str(), -1, &statement_, nullptr), db_,
                    provider_);
        // The trailing row identity is left out of the declared columns: 5 result columns with an
        // update table give 4 declared ones, and fetch() passes 4 as the identity's index.
        const int columns = sqlite3_column_count(statement_) - (updateTable_.empty() ? 0 : 1);
        declared_ = declaredColumns(statement_, columns);
        bindParams(statement_, params_);
    } catch (...) {
        // The destructor does not run when a constructor throws, so both handles are released
        // here.
        sqlite3_finalize(statement_);
        sqlite3_close_v2(db_);
        throw;
    }
}

SqliteCursor::~SqliteCursor() {
    sqlite3_finalize(statement_);
    sqlite3_close_v2(db_);  // ends the read transaction if still open
}

bool SqliteCursor::fetch(std::size_t maxRows, ResultSet& into) {
    if (!statement_) return false;
    const std::size_t before = into.rows.size();
    const bool more = collectPacket(statement_, declared_,
                                    updateTable_.empty() ? -1 : static_cast<int>(declared_.size()),
                                    provider_, maxRows, !started_, into);
    if (!started_) into.updateTable = updateTable_;
    started_ = true;
    // Only the rows added by this call count, as `into` may already hold some. finish() takes this
    // sum as the total, so it must be updated first.
    fetched_ += into.rows.size() - before;
    if (!more) finish();
    return more;
}

std::size_t SqliteCursor::total() {
    if (totalKnown_) return total_;
    sqlite3_stmt* count = nullptr;
    const std::string text = "SELECT COUNT(*) FROM (" + asSubquery(runText_) + ")";
    checkSqlite(sqlite3_prepare_v2(db_, text.c_str(), -1, &count, nullptr), db_, provider_);
    bindParams(count, params_);
    const int rc = sqlite3_step(count);
    total_ = rc == SQLITE_ROW ? static_cast<std::size_t>(sqlite3_column_int64(count, 0)) : 0;
    sqlite3_finalize(count);
    if (rc != SQLITE_ROW) checkSqlite(rc, db_, provider_);
    totalKnown_ = true;
    return total_;
}

void SqliteCursor::finish() {
    sqlite3_finalize(statement_);
    // Makes later fetch() calls return false and the destructor's finalize a no-op.
    statement_ = nullptr;
    total_ = fetched_;
    totalKnown_ = true;
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
}

}  // namespace zd::server
