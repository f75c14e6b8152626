/*
 * Carries parameter values into a prepared statement and its rows back out. Both bindParams
 * overloads go through bindParam for each marker and must run before the first step. The types
 * from declaredColumns then steer how readColumn converts each cell while collectRows or
 * collectPacket steps the statement. Columns are described after the rows are read, because a
 * column with no declared type takes its kind from the values. Resetting the statement is left to
 * the caller.
 */
#include "server/sqlite/query_result.h"

#include <algorithm>

#include "platform/core/text.h"
#include "server/sql/result_columns.h"
#include "server/sqlite/sqlite_error.h"
#include "server/sqlite/sqlite_values.h"

namespace zd::server {

namespace {

// Parameter names are ASCII identifiers; a plain comparison avoids building upper-case copies
// (and the locale's toupper, a call per character).
bool sameName(std::string_view a, std::string_view b) {
    // Only a to z change, 'a' (97) to 'A' (65); the bytes of accented letters stay as they are and
    // must match exactly.
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; };
    // The sizes are compared first because std::equal reads as many characters of b as a has.
    return a.size() == b.size() &&
           (a == b || std::equal(a.begin(), a.end(), b.begin(),
                                 [&](char x, char y) { return upper(x) == upper(y); }));
}

// The first match wins when two parameters share a name. The pointer leads into `params` and holds
// only while that vector is unchanged.
const Param* findParam(const std::vector<Param>& params, std::string_view name) {
    for (const auto& p : params)
        if (sameName(p.name, name)) return &p;
    return nullptr;
}

// Column metadata from the declared types, completed from the values where needed.
std::vector<Column> describeColumns(sqlite3_stmt* st, const std::vector<DeclaredType>& declared,
                                    const std::vector<std::vector<Value>>& rows) {
    std::vector<Column> columns = namedColumns(st, declared);
    inferColumnTypes(columns, rows);
    return columns;
}

}  // namespace

std::vector<Column> namedColumns(sqlite3_stmt* st, const std::vector<DeclaredType>& declared) {
    std::vector<Column> columns(declared.size());
    for (std::size_t c = 0; c < declared.size(); ++c) {
        // sqlite3_column_name gives null when memory runs out, and a string cannot be built from
        // null.
        const char* name = sqlite3_column_name(st, static_cast<int>(c));
        columns[c] = {name ? name : "", declared[c].type, declared[c].width};
    }
    return columns;
}

namespace {

void bindParam(sqlite3_stmt* st, int index, const Param* p, bool kept) {
    // Null is bound outright, not skipped, so the marker does not depend on what an earlier run
    // bound.
    if (!p)
        bindValue(st, index, Value());
    else if (kept)
        bindKeptValue(st, index, p->value);
    else
        bindValue(st, index, p->value);
}

}  // namespace

void bindParams(sqlite3_stmt* st, const std::vector<Param>& params, bool kept) {
    const int count = sqlite3_bind_parameter_count(st);
    // SQLite numbers markers from 1. A bare "?" has no name and "?5" starts with the question
    // mark, so both get null; ":code" is looked up as "code".
    for (int i = 1; i <= count; ++i) {
        const char* marker = sqlite3_bind_parameter_name(st, i);
        bindParam(st, i, marker && marker[0] != '?' ? findParam(params, marker + 1) : nullptr,
                  kept);
    }
}

std::vector<std::string> markerNames(sqlite3_stmt* st) {
    // A name used twice is one marker in SQLite and fills one slot: "a = :x AND b = ?" gives {"x",
    // ""}.
    std::vector<std::string> names(static_cast<std::size_t>(sqlite3_bind_parameter_count(st)));
    for (std::size_t i = 0; i < names.size(); ++i) {
        const char* marker = sqlite3_bind_parameter_name(st, static_cast<int>(i) + 1);
        if (marker && marker[0] != '?') names[i] = marker + 1;
    }
    return names;
}

void bindParams(sqlite3_stmt* st, const std::vector<std::string>& markers,
                const std::vector<Param>& params, bool kept) {
    // The names must come from a statement of the same text: name i goes to marker i + 1 with no
    // check.
    for (std::size_t i = 0; i < markers.size(); ++i)
        bindParam(st, static_cast<int>(i) + 1,
                  markers[i].empty() ? nullptr : findParam(params, markers[i]), kept);
}

std::vector<DeclaredType> declaredColumns(sqlite3_stmt* st, int count) {
    std::vector<DeclaredType> declared;
    declared.reserve(static_cast<std::size_t>(count));
    for (int c = 0; c < count; ++c)
        declared.push_back(parseDeclaredType(sqlite3_column_decltype(st, c)));
    return declared;
}

void collectRows(sqlite3_stmt* st, const std::vector<DeclaredType>& declared, int rowIdColumn,
                 std::string_view provider, ResultSet& into, const std::vector<Column>* named) {
    const std::size_t width = declared.size();
    std::size_t count = 0;
    into.rowIds.clear();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // Rows left from an earlier run are refilled before new ones are added: with 5 held and 3
        // read, the first 3 are overwritten and the resize below drops the other 2.
        if (count == into.rows.size()) into.rows.emplace_back();
        std::vector<Value>& row = into.rows[count++];
        row.clear();
        row.reserve(width);
        for (std::size_t c = 0; c < width; ++c)
            row.push_back(readColumn(st, static_cast<int>(c), declared[c]));
        if (rowIdColumn >= 0) into.rowIds.push_back(sqlite3_column_int64(st, rowIdColumn));
    }
    into.rows.resize(count);
    checkSqlite(rc, sqlite3_db_handle(st), provider);
    if (named) {
        if (into.columns != *named) into.columns = *named;  // unchanged when opened again
        // Runs after the copy, which would otherwise overwrite the inferred types.
        inferColumnTypes(into.columns, into.rows);
    } else {
        into.columns = describeColumns(st, declared, into.rows);
    }
}

bool collectPacket(sqlite3_stmt* st, const std::vector<DeclaredType>& declared, int rowIdColumn,
                   std::string_view provider, std::size_t maxRows, bool firstPacket,
                   ResultSet& into) {
    const std::size_t width = declared.size();
    const std::size_t firstRow = into.rows.size();
    int rc = SQLITE_ROW;
    // The limit is tested before the step, so no row is fetched and lost. With maxRows 100 and
    // exactly 100 rows, the first call returns true and the next appends nothing and returns
    // false. The caller must stop there, as a further step would start the statement again.
    for (std::size_t n = 0; n < maxRows && (rc = sqlite3_step(st)) == SQLITE_ROW; ++n) {
        std::vector<Value> row;
        row.reserve(width);
        for (std::size_t c = 0; c < width; ++c)
            row.push_back(readColumn(st, static_cast<int>(c), declared[c]));
        into.rows.push_back(std::move(row));
        if (rowIdColumn >= 0) into.rowIds.push_back(sqlite3_column_int64(st, rowIdColumn));
    }
    if (rc != SQLITE_ROW) checkSqlite(rc, sqlite3_db_handle(st), provider);
    if (firstPacket) {
        // Only this packet's rows count, not those `into` already held. A column that is null
        // throughout the first packet stays Unknown in later ones, which do not describe the
        // columns again.
        const std::vector<std::vector<Value>> packet(into.rows.begin() + firstRow, into.rows.end());
        into.columns = describeColumns(st, declared, packet);
    }
    return rc == SQLITE_ROW;
}

}  // namespace zd::server
