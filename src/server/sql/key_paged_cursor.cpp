/*
 * Reads a query's rows in packets from any position, without holding the whole result. readInto
 * does the work for fetch, fetchAt and find: it starts from the nearest remembered key, or from
 * the end when that is closer, and remembers the key of the last row it got. When the key cannot
 * be used, pages go by position alone. The total is kept once a short page or a count has given
 * it.
 */
#include "server/sql/key_paged_cursor.h"

#include <algorithm>

#include "platform/core/text.h"

namespace zd::server {

namespace {

constexpr std::size_t kSearchPacket = 1000;  // rows read per statement while searching
// Rows the server steps over forwards from a bookmark (about a millisecond) before a packet
// is read backwards from the last row instead. Forwards from a key is exact whatever changed
// before it; backwards from the end is exact while no row was added or removed after it.
constexpr std::size_t kStepOverAtMost = 5000;

// The columns and the table come from the first packet only; later packets add just rows and
// identities.
void appendRows(ResultSet&& rows, ResultSet& into) {
    if (into.columns.empty()) {
        into.columns = std::move(rows.columns);
        into.updateTable = std::move(rows.updateTable);
    }
    for (auto& row : rows.rows) into.rows.push_back(std::move(row));
    into.rowIds.insert(into.rowIds.end(), rows.rowIds.begin(), rows.rowIds.end());
}

}  // namespace

KeyPagedCursor::KeyPagedCursor(std::vector<std::string> keyColumns, bool seeksByKey)
    : keyColumns_(std::move(keyColumns)), seeksByKey_(seeksByKey) {}

void KeyPagedCursor::learnKey(const ResultSet& rows) {
    if (keyLearnt_ || rows.columns.empty()) return;
    // Set before the checks, so the decision is made once, on the first result that has columns.
    // If a key column is missing, keyKnown_ stays false and no bookmark is ever made.
    keyLearnt_ = true;
    if (!seeksByKey_) return;
    if (keyColumns_.empty()) {
        keyKnown_ = !rows.updateTable.empty();  // the rows carry their identity
        return;
    }
    for (const std::string& column : keyColumns_) {
        const auto at = std::find_if(rows.columns.begin(), rows.columns.end(),
                                     [&](const Column& c) { return sameText(c.name, column); });
        if (at == rows.columns.end()) return;  // not in the result: paged by position
        keyAt_.push_back(static_cast<std::size_t>(at - rows.columns.begin()));
    }
    keyKnown_ = true;
}

std::optional<std::vector<Value>> KeyPagedCursor::keyOf(const ResultSet& rows,
                                                        std::size_t row) const {
    if (!keyKnown_) return std::nullopt;
    if (keyColumns_.empty()) {
        if (row >= rows.rowIds.size()) return std::nullopt;
        return std::vector<Value>{Value(rows.rowIds[row])};
    }
    std::vector<Value> key;
    for (const std::size_t column : keyAt_) key.push_back(rows.rows[row].at(column));
    return key;
}

std::size_t KeyPagedCursor::readInto(std::size_t from, std::size_t maxRows, ResultSet& into) {
    // Past a known end nothing is read, unless `into` still lacks its columns: then the query runs
    // to supply them.
    if (total_ && from >= *total_ && !into.columns.empty()) return 0;
    // The nearest bookmark at or before the position: position 0 is the first row.
    Page page;
    std::size_t base = 0;
    // A bookmark at p holds the key of row p - 1, so reading after it starts at p. With bookmarks
    // at 100 and 200, position 250 starts from 200 with an offset of 50, and position 200 with
    // none.
    if (auto mark = bookmarks_.upper_bound(from); mark != bookmarks_.begin()) {
        --mark;
        base = mark->first;
        page.from = From::AfterKey;
        page.key = mark->second;
    }
    page.offset = from - base;
    page.limit = maxRows;
    bool backwards = false;
    if (seeksByKey_ && total_ && from < *total_) {
        const std::size_t wanted = std::min(maxRows, *total_ - from);
        const std::size_t after = *total_ - from - wanted;
        // With 100000 rows, no bookmark, and 100 rows wanted from 99000, 900 rows follow the page.
        // That is less than the 99000 to step over, so the page is read from the end.
        if (after < page.offset && page.offset > kStepOverAtMost) {
            backwards = true;
            page = Page{From::End, {}, wanted, after};
        }
    }
    ResultSet rows = readPage(page);
    learnKey(rows);
    // Rows read from the end arrive last first; the identities are turned with them to stay
    // matched.
    if (backwards) {
        std::reverse(rows.rows.begin(), rows.rows.end());
        std::reverse(rows.rowIds.begin(), rows.rowIds.end());
    }
    const std::size_t got = rows.rows.size();
    if (got > 0)
        if (auto key = keyOf(rows, got - 1)) bookmarks_[from + got] = std::move(*key);
    // A backwards page says nothing about the end: it was cut to `wanted`, and the total was
    // already known.
    if (!backwards && got < maxRows) total_ = from + got;  // the rows end here
    appendRows(std::move(rows), into);
    return got;
}

// True may still be followed by an empty packet: 200 rows read by 100 give true twice while the
// total is unknown, then no rows and false.
bool KeyPagedCursor::fetch(std::size_t maxRows, ResultSet& into) {
    const std::size_t got = readInto(fetchedInOrder_, maxRows, into);
    fetchedInOrder_ += got;
    return got == maxRows && (!total_ || fetchedInOrder_ < *total_);
}

// Leaves fetchedInOrder_ alone, so jumping about does not disturb the rows fetch gives next.
bool KeyPagedCursor::fetchAt(std::size_t from, std::size_t maxRows, ResultSet& into) {
    const std::size_t got = readInto(from, maxRows, into);
    return got == maxRows && (!total_ || from + got < *total_);
}

// Searches positions from `from` up to but not including `to`: 0 to 2500 reads 1000, 1000 and 500
// rows. Each packet is dropped after its search, but its bookmark stays and gives the next one its
// start. `values` is reused for every row, so `matches` must not keep a reference to it.
std::optional<std::size_t> KeyPagedCursor::find(std::size_t from, std::size_t to,
                                                const std::vector<std::size_t>& columns,
                                                const RowMatch& matches) {
    std::vector<Value> values(columns.size());
    for (std::size_t start = from; start < to;) {
        const std::size_t wanted = std::min(kSearchPacket, to - start);
        ResultSet rows;
        const std::size_t got = readInto(start, wanted, rows);
        for (std::size_t r = 0; r < got; ++r) {
            for (std::size_t k = 0; k < columns.size(); ++k)
                values[k] = rows.rows[r].at(columns[k]);
            if (matches(values)) return start + r;
        }
        if (got < wanted) break;
        start += got;
    }
    return std::nullopt;
}

std::size_t KeyPagedCursor::total() {
    if (!total_) total_ = countRows();
    return *total_;
}

}  // namespace zd::server
