// Rows fetched in packets: reaching a row not fetched yet, and searching those on the server.
#include <algorithm>

#include "platform/db/dataset.h"
#include "platform/db/dataset_impl.h"
#include "platform/db/field_values.h"

namespace zd::db {

namespace {

// Whether the rows end within a packet of the first row not held: then the next packets are
// fetched in order instead of holding pending rows for the gap.
bool nearTheHeldRows(std::size_t index, std::size_t held, std::size_t packet) {
    return index < held + std::max<std::size_t>(packet, 1);
}

}  // namespace

std::size_t DataSet::Impl::tailRows() {
    server::RowCursor* rowCursor = cursor();
    if (!rowCursor || tailDone) return 0;
    countAsked = true;
    const std::size_t total = rowCursor->total();
    return total > tailFrom ? total - tailFrom : 0;
}

bool DataSet::moreRowsToFetch() const {
    if (!impl_->cursor() || impl_->tailDone) return false;
    return !impl_->countAsked || impl_->tailRows() > 0;
}

bool DataSet::recordCountKnown() const {
    return !impl_->cursor() || impl_->tailDone || impl_->countAsked;
}

void DataSet::fetchMoreRows() {
    if (moreRowsToFetch()) impl_->ensureRow(impl_->rows.size());
}

bool DataSet::Impl::holdsOrCounts(int index) {
    if (index < 0) return false;
    return static_cast<std::size_t>(index) < rows.size() || index < self.recordCount();
}

void DataSet::Impl::ensureRow(std::size_t index) {
    if (index < rows.size()) {
        if (rows[index].pending()) fetchAround(index);
        return;
    }
    if (!cursor()) return;
    if (nearTheHeldRows(index, rows.size(), self.packetSize())) {
        while (rows.size() <= index && cursor()) {
            server::ResultSet packet;
            const std::size_t fetched = rows.size();
            const bool more = cursor()->fetchAt(
                tailFrom, std::max(self.packetSize(), index + 1 - rows.size()), packet);
            appendRows(packet);
            tailFrom += rows.size() - fetched;
            tailDone = !more;
            finishFetchWhenDone();
            if (rows.size() == fetched) break;
        }
        return;
    }
    holdTailUpTo(index + 1 + self.packetSize() / 2);  // a packet centred on the row
    if (index < rows.size()) fetchAround(index);
}

void DataSet::Impl::holdTailUpTo(std::size_t count) {
    const std::size_t toHold = std::min(count > rows.size() ? count - rows.size() : 0, tailRows());
    rows.reserve(rows.size() + toHold);
    for (std::size_t k = 0; k < toHold; ++k) {
        rows.emplace_back();
        rows.back().pendingAt = static_cast<std::int64_t>(tailFrom++);
    }
    pendingRows += toHold;
}

void DataSet::Impl::fetchAround(std::size_t index) {
    server::RowCursor* rowCursor = cursor();
    if (!rowCursor) return;
    // The run of pending rows, consecutive in the cursor, that holds `index`.
    std::size_t first = index, end = index + 1;
    while (first > 0 && rows[first - 1].pending() &&
           rows[first - 1].pendingAt + 1 == rows[first].pendingAt)
        --first;
    while (end < rows.size() && rows[end].pending() &&
           rows[end].pendingAt == rows[end - 1].pendingAt + 1)
        ++end;
    // One packet around the row, inside the run.
    const std::size_t packet = std::max<std::size_t>(self.packetSize(), 1);
    std::size_t from = index > first + packet / 2 ? index - packet / 2 : first;
    if (end - from < packet) from = end > first + packet ? end - packet : first;
    const std::size_t to = std::min(end, from + packet);
    server::ResultSet fetched;
    rowCursor->fetchAt(static_cast<std::size_t>(rows[from].pendingAt), to - from, fetched);
    const bool haveIds = fetched.rowIds.size() == fetched.rows.size();
    for (std::size_t r = 0; r < fetched.rows.size() && from + r < to; ++r) {
        storeFetched(rows[from + r], fetched.rows[r], haveIds ? fetched.rowIds[r] : 0);
        --pendingRows;
    }
    finishFetchWhenDone();
}

void DataSet::Impl::fetchAllRows() {
    if (!cursor()) return;
    holdTailUpTo(static_cast<std::size_t>(-1));
    for (std::size_t r = 0; r < rows.size() && cursor(); ++r)
        if (rows[r].pending()) fetchAround(r);
}

// Whether rows follow is asked of the server's count only when it was counted already: a
// walk that reads the rows in order never needs the count.
void DataSet::Impl::finishFetchWhenDone() {
    if (!cursor() || pendingRows > 0) return;
    if (tailDone || (countAsked && tailRows() == 0)) self.endFetch();
}

int DataSet::Impl::findRow(const std::vector<SearchKey>& keys, const LocateOptions& options) {
    const auto matchesStored = [&](const std::vector<Value>& values) {
        return std::all_of(keys.begin(), keys.end(), [&](const SearchKey& k) {
            return locateMatches(k.type, values[k.slot], k.wanted, options);
        });
    };
    // The server's values of the key columns, converted as a fetched row's are.
    std::vector<std::size_t> columns;
    for (const SearchKey& k : keys)
        columns.push_back(static_cast<std::size_t>(columnOfSlot[k.slot]));
    const auto matchesServer = [&](const std::vector<Value>& values) {
        for (std::size_t k = 0; k < keys.size(); ++k) {
            const Value stored =
                keys[k].type == DataType::Unknown ? values[k] : coerce(values[k], keys[k].type);
            if (!locateMatches(keys[k].type, stored, keys[k].wanted, options)) return false;
        }
        return true;
    };
    // Searches pending rows [first, end), consecutive in the cursor, on the server.
    const auto searchPending = [&](std::size_t first, std::size_t end) -> int {
        const auto from = static_cast<std::size_t>(rows[first].pendingAt);
        const auto found = cursor()->find(from, from + (end - first), columns, matchesServer);
        if (!found) return -1;
        const std::size_t index = first + (*found - from);
        ensureRow(index);
        return static_cast<int>(index);
    };
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!rows[r].pending()) {
            if (matchesStored(rows[r].values)) return static_cast<int>(r);
            continue;
        }
        std::size_t end = r + 1;
        while (end < rows.size() && rows[end].pending() &&
               rows[end].pendingAt == rows[end - 1].pendingAt + 1)
            ++end;
        if (const int found = searchPending(r, end); found >= 0) return found;
        r = end - 1;
    }
    if (tailRows() == 0) return -1;
    const auto found = cursor()->find(tailFrom, tailFrom + tailRows(), columns, matchesServer);
    if (!found) return -1;
    const std::size_t index = rows.size() + (*found - tailFrom);
    ensureRow(index);
    return index < rows.size() ? static_cast<int>(index) : -1;
}

}  // namespace zd::db
