/*
 * Serves the pages of one query from a read handle opened for this cursor alone. readPage picks
 * one of three texts by where the page begins, binds the caller's parameters followed by the key,
 * limit and offset, and collects the rows; countRows runs a fourth text with the caller's
 * parameters only. Each text is prepared at first use and kept in its slot until the destructor,
 * and ResetWhenDone ends each run so that it can be bound again.
 */
#include "server/sqlite/sqlite_cursor.h"

#include "server/sqlite/query_result.h"
#include "server/sqlite/sqlite_database.h"
#include "server/sqlite/sqlite_error.h"
#include "server/sqlite/statement_cache.h"

namespace zd::server {

namespace {

constexpr std::size_t kCountSlot = 3;

// Resets the statement when the scope ends, errors included: its read transaction ends.
struct ResetWhenDone {
    sqlite3_stmt* statement;
    ~ResetWhenDone() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

Param sized(const char* name, std::size_t count) {
    return Param{name, DataType::LargeInt, Value(static_cast<std::int64_t>(count))};
}

}  // namespace

// The base is initialised before the members, so texts.seeksByKey is read before texts is moved
// into texts_.
SqliteCursor::SqliteCursor(const std::string& path, std::string provider, KeyPageTexts texts,
                           std::vector<std::string> keyColumns, std::string updateTable,
                           std::vector<Param> params)
    : KeyPagedCursor(std::move(keyColumns), texts.seeksByKey),
      db_(openDatabaseFile(path)),
      provider_(std::move(provider)),
      texts_(std::move(texts)),
      updateTable_(std::move(updateTable)),
      params_(std::move(params)) {
    // A cursor reads each page once: a small cache keeps its handle light.
    sqlite3_exec(db_, "PRAGMA cache_size = -256", nullptr, nullptr, nullptr);
}

SqliteCursor::~SqliteCursor() {
    // Slots never used are still null, which sqlite3_finalize accepts.
    for (sqlite3_stmt* statement : statements_) sqlite3_finalize(statement);
    sqlite3_close_v2(db_);
}

std::string SqliteCursor::marker(const std::string& name, std::size_t) {
    return ":" + name;
}

sqlite3_stmt* SqliteCursor::statement(const PageText& text, std::size_t slot) {
    if (!statements_[slot]) statements_[slot] = prepareOneStatement(db_, text.text, provider_);
    return statements_[slot];
}

ResultSet SqliteCursor::readPage(const Page& page) {
    const auto slot = static_cast<std::size_t>(page.from);
    const PageText& text = page.from == From::Start      ? texts_.fromStart
                           : page.from == From::AfterKey ? texts_.afterKey
                                                         : texts_.fromEnd;
    sqlite3_stmt* st = statement(text, slot);
    ResetWhenDone done{st};
    std::vector<Param> params = params_;
    // Key markers count from 1: a key of two values binds zd_key1 and zd_key2, and an empty key
    // adds none.
    for (std::size_t k = 0; k < page.key.size(); ++k)
        params.push_back(Param{"zd_key" + std::to_string(k + 1), DataType::Unknown, page.key[k]});
    params.push_back(sized("zd_limit", page.limit));
    params.push_back(sized("zd_offset", page.offset));
    bindParams(st, params);
    const bool withRowId = !updateTable_.empty();
    // The row identity is the last column: of 5 columns in an updatable read, 4 are data and index
    // 4 is the identity; otherwise -1 says there is none.
    const int columns = sqlite3_column_count(st) - (withRowId ? 1 : 0);
    ResultSet rows;
    collectRows(st, declaredColumns(st, columns), withRowId ? columns : -1, provider_, rows);
    rows.updateTable = updateTable_;
    return rows;
}

std::size_t SqliteCursor::countRows() {
    sqlite3_stmt* st = statement(texts_.count, kCountSlot);
    ResetWhenDone done{st};
    bindParams(st, params_);
    const int rc = sqlite3_step(st);
    if (rc != SQLITE_ROW) checkSqlite(rc, db_, provider_);
    return static_cast<std::size_t>(sqlite3_column_int64(st, 0));
}

}  // namespace zd::server
