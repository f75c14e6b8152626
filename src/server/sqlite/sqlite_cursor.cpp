#include "server/sqlite/sqlite_cursor.h"

#include <cctype>

#include "server/sql/sql_tokens.h"
#include "server/sqlite/query_result.h"
#include "server/sqlite/sqlite_database.h"
#include "server/sqlite/sqlite_error.h"
#include "server/sqlite/sqlite_values.h"
#include "server/sqlite/statement_cache.h"
#include "server/sqlite/transaction.h"

namespace zd::server {

namespace {

// The text without trailing blanks and semicolons, to be read as a subquery.
std::string asSubquery(const std::string& text) {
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
        statement_ = prepareOneStatement(db_, runText_, provider_);
        const int columns = sqlite3_column_count(statement_) - (updateTable_.empty() ? 0 : 1);
        declared_ = declaredColumns(statement_, columns);
        bindParams(statement_, params_);
    } catch (...) {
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
    const bool more = fetchAt(fetchedInOrder_, maxRows, into);
    fetchedInOrder_ += into.rows.size() - before;
    if (!more && !jumped_) finish();
    return more;
}

bool SqliteCursor::fetchAt(std::size_t from, std::size_t maxRows, ResultSet& into) {
    if (!statement_) return false;
    if (from != fetchedInOrder_) jumped_ = true;
    const bool describe = into.columns.empty();
    if (!seek(from)) {
        if (describe) collectPacket(statement_, declared_, -1, provider_, 0, true, into);
        return false;
    }
    const std::size_t before = into.rows.size();
    const bool more = collectPacket(statement_, declared_,
                                    updateTable_.empty() ? -1 : static_cast<int>(declared_.size()),
                                    provider_, maxRows, describe, into);
    if (describe) into.updateTable = updateTable_;
    position_ += into.rows.size() - before;
    atEnd_ = !more;
    return more;
}

std::optional<std::size_t> SqliteCursor::find(std::size_t from, std::size_t to,
                                              const std::vector<std::size_t>& columns,
                                              const RowMatch& matches) {
    if (!statement_ || !seek(from)) return std::nullopt;
    jumped_ = true;
    std::vector<Value> values(columns.size());
    while (position_ < to && step()) {
        for (std::size_t k = 0; k < columns.size(); ++k)
            values[k] =
                readColumn(statement_, static_cast<int>(columns[k]), declared_.at(columns[k]));
        if (matches(values)) return position_ - 1;
    }
    return std::nullopt;
}

bool SqliteCursor::seek(std::size_t position) {
    if (position < position_) {
        sqlite3_reset(statement_);  // the bindings stay; the transaction keeps the view
        position_ = 0;
        atEnd_ = false;
    }
    while (position_ < position)
        if (!step()) return false;
    return !atEnd_;
}

bool SqliteCursor::step() {
    if (atEnd_) return false;
    const int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) {
        ++position_;
        return true;
    }
    atEnd_ = true;
    checkSqlite(rc, db_, provider_);
    return false;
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
    statement_ = nullptr;
    total_ = fetchedInOrder_;
    totalKnown_ = true;
    sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
}

}  // namespace zd::server
