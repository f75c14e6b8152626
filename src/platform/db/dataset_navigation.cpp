// Moving the current row, searching, bookmarks and the client-side sort.
#include <algorithm>

#include "platform/core/text.h"
#include "platform/db/action_scope.h"
#include "platform/db/dataset.h"
#include "platform/db/dataset_errors.h"
#include "platform/db/dataset_impl.h"
#include "platform/db/field_values.h"
#include "platform/db/sorted_rows.h"

namespace zd::db {

// An empty set passes -1, which sends scrollTo down its flags-only path, so bof and eof both end
// up true. The check for rows let go comes after prepareMove, so a pending edit is already settled
// when it raises.
void DataSet::first() {
    impl_->prepareMove();
    if (impl_->rowsLetGo()) throw errors::forwardOnlyRewind(name_);
    impl_->scrollTo(isEmpty() ? -1 : 0, true, isEmpty());
}

void DataSet::last() {
    impl_->prepareMove();
    // The last row has to be held before the move, because scrollTo clamps its index to the rows
    // held: with 50 of 1000 rows held, index 999 would land on 49.
    if (recordCount() > 0) impl_->ensureRow(static_cast<std::size_t>(recordCount()) - 1);
    impl_->scrollTo(recordCount() - 1, isEmpty(), true);
}

void DataSet::next() {
    impl_->prepareMove();
    if (forwardOnly) impl_->letGoRowsBehind();
    // With no current row, -1 converts to the largest size_t and adding 1 wraps to 0, so the first
    // row is asked for. current is read afresh here because letting rows go shifts the indices.
    impl_->ensureRow(static_cast<std::size_t>(impl_->current) + 1);
    // Arriving at the last row leaves eof false. It takes a further call that finds no row after
    // the current one to set it, and that call fires no event and tells no data source.
    if (impl_->current + 1 < static_cast<int>(impl_->rows.size()))
        impl_->scrollTo(impl_->current + 1, false, false);
    else
        eof_ = true;
}

// Nothing is fetched here: a row before the current one is already in rows, and if it is still
// pending, readCurrentRow fetches it during the scroll.
void DataSet::prior() {
    impl_->prepareMove();
    if (impl_->current > 0)
        impl_->scrollTo(impl_->current - 1, false, false);
    else
        bof_ = true;
}

void DataSet::setRecNo(int recNo) {
    impl_->prepareMove();
    // Record numbers start at 1 and indices at 0, so 1 becomes index 0, and 0 becomes -1, which
    // holdsOrCounts refuses. The check follows prepareMove because posting an edit can change
    // which rows exist.
    if (!impl_->holdsOrCounts(recNo - 1)) throw errors::recordOutOfRange(recNo, name_);
    impl_->ensureRow(static_cast<std::size_t>(recNo) - 1);
    impl_->scrollTo(recNo - 1, false, false);
}

bool DataSet::locate(const std::string& fieldNames, const std::vector<Value>& values,
                     LocateOptions options) {
    impl_->requireActive();
    // Converted before prepareMove, so an unknown field or a wrong number of values raises while a
    // pending edit is still untouched.
    const std::vector<SearchKey> keys = impl_->searchKeys(fieldNames, values);
    impl_->prepareMove();
    const int found = impl_->findRow(keys, options);
    if (found < 0) return false;
    impl_->scrollTo(found, false, false);
    return true;
}

// Searches without moving: there is no prepareMove, so a pending edit stays open and the
// comparison uses the stored values, not the edit copy. No match gives a null value.
Value DataSet::lookup(const std::string& keyFields, const std::vector<Value>& values,
                      const std::string& resultField) const {
    impl_->requireActive();
    const std::vector<SearchKey> keys = impl_->searchKeys(keyFields, values);
    const std::vector<int> result = impl_->slotsOf(resultField);
    if (result.size() != 1) throw errors::fieldNotFound(resultField);
    const int found = impl_->findRow(keys, LocateOptions{});
    if (found < 0) return Value();
    return impl_->rows[static_cast<std::size_t>(found)]
        .values[static_cast<std::size_t>(result.front())];
}

Value DataSet::storedValue(int index, const std::string& fieldName) const {
    impl_->requireActive();
    // One data field by its own name, found without splitting a list of names.
    const Field* field = findField(fieldName);
    const int own = field ? impl_->slotOfField[static_cast<std::size_t>(field->index())] : -1;
    // The shortcut takes data fields and existing rows. Everything else falls through to the
    // list-based path below, which raises the fitting error for an unknown name, a computed field
    // or an index out of range.
    if (own >= 0 && impl_->holdsOrCounts(index)) {
        impl_->ensureRow(static_cast<std::size_t>(index));
        return impl_->rows[static_cast<std::size_t>(index)].values[static_cast<std::size_t>(own)];
    }
    const std::vector<int> slot = impl_->slotsOf(fieldName);
    if (slot.size() != 1) throw errors::fieldNotFound(fieldName);
    if (!impl_->holdsOrCounts(index)) throw errors::recordOutOfRange(index + 1, name_);
    impl_->ensureRow(static_cast<std::size_t>(index));
    return impl_->rows[static_cast<std::size_t>(index)].values[static_cast<std::size_t>(slot[0])];
}

Bookmark DataSet::bookmark() const {
    // In insert state the record being entered exists in the buffer but not in rows, so there is
    // no serial to remember.
    if (!active() || state_ == DataSetState::Insert || impl_->current < 0) return {};
    return Bookmark{impl_->rows[static_cast<std::size_t>(impl_->current)].serial, impl_->current};
}

void DataSet::gotoBookmark(const Bookmark& mark) {
    if (!mark.valid()) throw errors::invalidBookmark(name_);
    impl_->prepareMove();
    int index = impl_->indexOfSerial(mark.serial);
    if (index < 0) {
        // A serial missing from this open means its row is gone, but one older than the open can
        // still use its position. If this open began at serial 101, a mark with serial 40 and
        // position 5 goes to index 5, while a missing serial 120 raises.
        const bool fromEarlierOpen = mark.serial < impl_->firstSerialOfOpen;
        if (!fromEarlierOpen || mark.position >= recordCount()) throw errors::bookmarkGone(name_);
        index = mark.position;
        impl_->ensureRow(static_cast<std::size_t>(index));
    }
    impl_->scrollTo(index, false, false);
}

void DataSet::setIndexFieldNames(const std::string& names) {
    // While closed the names are stored unchecked, as there are no rows to sort yet.
    if (!active()) {
        indexFieldNames_ = names;
        return;
    }
    impl_->slotsOf(names);  // refuses unknown names before anything changes
    checkBrowseMode();
    impl_->requireActive();
    // Sorting compares stored values, and pending rows have none.
    impl_->fetchAllRows();
    indexFieldNames_ = names;
    // The sort changes indices, so the current row is found again by serial. With no current row,
    // 0 matches no fetched row, since serials start at 1, and current stays -1.
    const std::uint64_t serial =
        impl_->current >= 0 ? impl_->rows[static_cast<std::size_t>(impl_->current)].serial : 0;
    impl_->sortRows();
    impl_->current = impl_->indexOfSerial(serial);
    impl_->showCurrentRow(false);
}

// --- Impl ------------------------------------------------------------------------------

std::vector<int> DataSet::Impl::slotsOf(const std::string& fieldNames) const {
    std::vector<int> slots;
    for (const std::string& name : splitFieldNames(fieldNames)) {
        const Field& f = self.fieldByName(name);
        const int slot = slotOfField[static_cast<std::size_t>(f.index())];
        // Computed fields have slot -1 and no place in StoredRow::values, so they can be neither
        // searched nor sorted by.
        if (slot < 0) throw errors::notDataField(f.name());
        slots.push_back(slot);
    }
    return slots;
}

std::vector<SearchKey> DataSet::Impl::searchKeys(const std::string& fieldNames,
                                                 const std::vector<Value>& values) const {
    const std::vector<int> slots = slotsOf(fieldNames);
    if (slots.size() != values.size()) throw errors::valueCount(fieldNames);
    std::vector<SearchKey> keys;
    for (std::size_t k = 0; k < slots.size(); ++k) {
        const Field& f = self.field(fieldOfSlot[static_cast<std::size_t>(slots[k])]);
        // Each value is converted to its field's type once here, so the search need not repeat it
        // for every row.
        keys.push_back(
            {static_cast<std::size_t>(slots[k]), f.dataType(), searchValue(f.def(), values[k])});
    }
    return keys;
}

int RowOrder::compare(const StoredRow& a, const StoredRow& b) const {
    for (std::size_t k = 0; k < slots.size(); ++k) {
        const int c = compareFieldValues(types[k], a.values[slots[k]], b.values[slots[k]]);
        // The first differing field decides. With slots {2, 0}, two rows equal in slot 2 are
        // ordered by slot 0.
        if (c != 0) return c;
    }
    return 0;
}

RowOrder DataSet::Impl::rowOrder() const {
    RowOrder order;
    for (int slot : slotsOf(self.indexFieldNames_)) {
        order.slots.push_back(static_cast<std::size_t>(slot));
        order.types.push_back(self.field(fieldOfSlot[static_cast<std::size_t>(slot)]).dataType());
    }
    return order;
}

void DataSet::Impl::sortRows() {
    sortRowsFrom(0);
}

void DataSet::Impl::sortRowsFrom(std::size_t sortedBefore) {
    if (self.indexFieldNames_.empty()) return;
    const RowOrder order = rowOrder();
    // By reference: the sort copies its comparison at every step of its recursion.
    const auto before = [&order](const StoredRow& a, const StoredRow& b) { return order(a, b); };
    const auto tail =
        rows.begin() + static_cast<std::ptrdiff_t>(std::min(sortedBefore, rows.size()));
    // The merge below needs a sorted front part, so a front found out of order leads to a full
    // sort. Given 2 5 9 | 7 1 and sortedBefore 3, the added rows become 1 7 and the merge yields 1
    // 2 5 7 9. With 0 the front is empty and everything is sorted in the next call.
    if (!std::is_sorted(rows.begin(), tail, before)) {
        stableSortRows(rows, 0, order);
        return;
    }
    stableSortRows(rows, sortedBefore, order);
    std::inplace_merge(rows.begin(), tail, rows.end(), before);  // stable: the held rows first
}

std::size_t DataSet::Impl::placeSortedRow(std::size_t index) {
    if (self.indexFieldNames_.empty()) return index;
    if (pendingRows > 0) {  // not every row has its values yet
        const std::uint64_t serial = rows[index].serial;
        sortRows();
        return static_cast<std::size_t>(indexOfSerial(serial));
    }
    // A stable sort keeps the row among its equals where it stood: after those before it,
    // before those after it. The rows before and after it are in order already.
    const RowOrder order = rowOrder();
    const auto row = rows.begin() + static_cast<std::ptrdiff_t>(index);
    // Moving forward: for 1 4 3 6 and index 2, the search among 1 4 stops at index 1, and the
    // rotation gives 1 3 4 6.
    const auto before = std::upper_bound(rows.begin(), row, *row, order);
    if (before != row) {
        std::rotate(before, row, row + 1);
        return static_cast<std::size_t>(before - rows.begin());
    }
    // Moving back: for 1 7 3 5 9 and index 1, the search stops at 9, index 4. The rotation gives 1
    // 3 5 7 9 and the row ends one before that, at 3. If no later row is smaller, nothing moves
    // and index is returned.
    const auto after = std::lower_bound(row + 1, rows.end(), *row, order);
    std::rotate(row, row + 1, after);
    return static_cast<std::size_t>(after - rows.begin()) - 1;
}

int DataSet::Impl::indexOfSerial(std::uint64_t serial) const {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].serial == serial) return static_cast<int>(i);
    return -1;
}

void DataSet::Impl::prepareMove() {
    requireActive();
    self.checkBrowseMode();
    // Settling the edit can run handlers that close the dataset, and the callers go on to use rows
    // right away.
    requireActive();
}

void DataSet::Impl::scrollTo(int index, bool bof, bool eof) {
    // A move to the row already current just updates the flags, without events or a new read;
    // last() called on the last row is such a case.
    if (index != current && index >= 0) {
        ActionScope action;  // the move and what its handlers read
        fire(self.beforeScroll);
        requireActive();
        // A BeforeScroll handler may have removed rows. If none are left, the index becomes -1 and
        // the record reads as nulls.
        if (index >= static_cast<int>(rows.size())) index = static_cast<int>(rows.size()) - 1;
        current = index;
        self.bof_ = bof;
        self.eof_ = eof;
        // The position and flags are set first so that listeners see the new ones. If computing
        // the row's fields raises, the move stands and AfterScroll does not run.
        showCurrentRow(false);
        fire(self.afterScroll);
        return;
    }
    self.bof_ = bof;
    self.eof_ = eof;
}

}  // namespace zd::db
