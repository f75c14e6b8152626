/*
 * Opens and closes a dataset, lays out its fields, turns fetched rows into stored ones and passes
 * events on to the attached data sources. An open fetches into a reusable buffer, makes fields
 * from the columns when no data field is declared, maps each data slot to a column and moves the
 * values into the stored rows. A close returns the row storage to that buffer and sets the fields
 * and their layout aside, so a reopen on the same columns can take them back. Handlers may close
 * or reopen the set, so state is checked again after they run.
 */
#include "platform/db/dataset.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/core/failure_cause.h"
#include "platform/core/text.h"
#include "platform/db/action_scope.h"
#include "platform/db/data_source.h"
#include "platform/db/dataset_errors.h"
#include "platform/db/dataset_impl.h"
#include "platform/db/field_values.h"

namespace zd::db {

DataSet::DataSet(std::string name) : name_(std::move(name)), impl_(std::make_unique<Impl>(*this)) {}

DataSet::~DataSet() {
    // A copy is walked because setDataSet(nullptr) calls detach(), which erases from
    // impl_->sources.
    const std::vector<DataSource*> sources = impl_->sources;
    for (DataSource* source : sources) source->setDataSet(nullptr);
}

Field& DataSet::addField(FieldDef def) {
    if (active()) throw errors::fieldsWhileOpen(name_);
    if (findField(def.name)) throw errors::fieldExists(def.name, name_);
    fields_.push_back(std::make_unique<Field>(*this, std::move(def), fieldCount()));
    // Rebuilds the name index; it also raises layoutsMade, so a layout set aside at the last close
    // is not taken back without this field.
    impl_->layoutFields();
    return *fields_.back();
}

Field& DataSet::field(int index) {
    // The cast only restores the access this overload was called with; the range check stays in
    // the const version.
    return const_cast<Field&>(std::as_const(*this).field(index));
}

const Field& DataSet::field(int index) const {
    if (index < 0 || index >= fieldCount()) throw errors::fieldNotFound(std::to_string(index));
    return *fields_[static_cast<std::size_t>(index)];
}

Field& DataSet::fieldByName(const std::string& name) {
    return const_cast<Field&>(std::as_const(*this).fieldByName(name));
}

const Field& DataSet::fieldByName(const std::string& name) const {
    if (const Field* f = findField(name)) return *f;
    throw errors::fieldNotFound(name);
}

Field* DataSet::findField(const std::string& name) {
    return const_cast<Field*>(std::as_const(*this).findField(name));
}

const Field* DataSet::findField(const std::string& name) const {
    const auto found = impl_->fieldIndexByName.find(name);
    return found != impl_->fieldIndexByName.end()
               ? fields_[static_cast<std::size_t>(found->second)].get()
               : nullptr;
}

void DataSet::open() {
    if (active()) return;
    // Lives until open() returns, so shared lookups made by the handlers and the first calculation
    // are read once.
    ActionScope action;
    impl_->fire(beforeOpen);
    // A BeforeOpen handler may have opened the set itself; fetching again would replace its rows.
    if (active()) return;
    fetchRows(impl_->fetched);
    impl_->loadRows(impl_->fetched);
    // The storage of a few rows is kept for the next open; that of many is not held on to.
    constexpr std::size_t kRowsKept = 256;
    // With 300 rows the buffer is released here, so giveRowStorageBack() finds it empty at close
    // and returns nothing.
    if (impl_->fetched.rows.capacity() > kRowsKept) impl_->fetched = {};
    if (!indexFieldNames_.empty()) impl_->fetchAllRows();  // a sort needs every row
    impl_->finishFetchWhenDone();
    const std::uint64_t generation = ++impl_->generation;
    bof_ = true;
    eof_ = impl_->rows.empty();
    modified_ = false;
    state_ = DataSetState::Browse;
    impl_->showCurrentRow(true);
    impl_->fire(afterOpen);
    // AfterOpen may have closed or reopened the set; the scroll event of this open must not run
    // then.
    if (impl_->sameOpen(generation) && !isEmpty()) impl_->fire(afterScroll);
}

void DataSet::close() {
    if (!active()) return;
    impl_->fire(beforeClose);
    if (!active()) return;
    ++impl_->generation;
    state_ = DataSetState::Inactive;
    modified_ = false;
    bof_ = eof_ = true;
    // Must come before rows.clear(), which would free the value storage that is to be reused.
    impl_->giveRowStorageBack();
    impl_->rows.clear();
    impl_->tailFrom = impl_->pendingRows = 0;
    impl_->tailDone = impl_->countAsked = false;
    endFetch();
    impl_->buffer.clear();
    impl_->dataInRow = false;
    impl_->current = -1;
    impl_->updateTable.clear();
    // The fields go before the notification, so listeners already see the field list of the closed
    // set.
    impl_->dropOpenFields();
    impl_->notifyStateChange();
    impl_->fire(afterClose);
}

bool DataSet::isEmpty() const {
    return impl_->rows.empty();
}

int DataSet::recordCount() const {
    // With 50 rows held and 200 still to come the count is 250.
    return static_cast<int>(impl_->rows.size() + impl_->tailRows());
}

int DataSet::fetchedRecordCount() const {
    return static_cast<int>(impl_->rows.size());
}

// Positions are kept 0-based. With no rows current is -1, which gives 0; an insert at position 2
// gives 3.
int DataSet::recNo() const {
    if (state_ == DataSetState::Insert) return impl_->insertPosition + 1;
    return impl_->current + 1;
}

void DataSet::setLocalData(server::ResultSet rows) {
    impl_->localData = std::move(rows);
}

void DataSet::fetchRows(server::ResultSet& into) {
    // Copied, not moved: loading empties the rows of its result, and the local data must serve the
    // next open too.
    into = impl_->localData;
}

void DataSet::endFetch() {}

server::ApplyResult DataSet::applyChange(const server::Change& change) {
    return server::ApplyResult{1, change.rowId, {}};
}

void DataSet::disableControls() {
    ++impl_->controlsHeld;
}

void DataSet::enableControls() {
    // An enable without a hold is ignored. After two disables the first enable takes the count
    // from 2 to 1 and returns; the second reaches 0 and notifies.
    if (impl_->controlsHeld == 0 || --impl_->controlsHeld > 0) return;
    impl_->notifyStateChange();
    impl_->notifyDataChange(nullptr);
}

void DataSet::attach(DataSource* source) {
    // A source attached twice is listed once, so it hears each change once.
    if (std::find(impl_->sources.begin(), impl_->sources.end(), source) == impl_->sources.end())
        impl_->sources.push_back(source);
}

void DataSet::detach(DataSource* source) {
    std::erase(impl_->sources, source);
}

// --- Impl: events, state and notifications ---------------------------------------------

void DataSet::Impl::fireSet(const DataSetEvent& event) {
    // The copy keeps the function alive when the handler replaces or clears its own event.
    DataSetEvent handler = event;
    handler(self);
}

void DataSet::Impl::setState(DataSetState state) {
    if (self.state_ == state) return;
    self.state_ = state;
    notifyStateChange();
}

void DataSet::Impl::tellDataChange(Field* field) {
    // A listener may attach or detach sources during the walk. The copy keeps the iteration valid,
    // and the check against the live list skips a source that has detached and may no longer
    // exist. Sources attached meanwhile are not told of this change.
    const std::vector<DataSource*> snapshot = sources;
    for (DataSource* source : snapshot)
        if (std::find(sources.begin(), sources.end(), source) != sources.end())
            source->notifyDataChange(field);
}

void DataSet::Impl::tellStateChange() {
    const std::vector<DataSource*> snapshot = sources;
    for (DataSource* source : snapshot)
        if (std::find(sources.begin(), sources.end(), source) != sources.end())
            source->notifyStateChange();
}

void DataSet::Impl::updateRecord() {
    // The same guarded walk as in tellDataChange(). A listener that throws ends it, so the sources
    // after it are not asked.
    const std::vector<DataSource*> snapshot = sources;
    for (DataSource* source : snapshot)
        if (std::find(sources.begin(), sources.end(), source) != sources.end())
            source->updateRecord();
}

// Callers note the generation, run a handler and then ask here. Both open() and close() raise the
// counter, so a set closed and reopened by the handler is recognised as another open although it
// is active.
bool DataSet::Impl::sameOpen(std::uint64_t openGeneration) const {
    return generation == openGeneration && self.active();
}

void DataSet::Impl::requireActive() const {
    if (!self.active()) throw errors::notOpen(self.name_);
}

void DataSet::Impl::requireCanModify() const {
    // The set's own flag is tested first, so its message wins when the store takes no changes
    // either.
    if (self.readOnly) throw errors::readOnlyDataSet(self.name_);
    if (self.storeReadOnly()) throw Error(readOnlyRefusal());
}

// --- Impl: field layout and loading ----------------------------------------------------

void DataSet::Impl::layoutFields() {
    // Outdates any layout set aside before: it is taken back only while its afterLayout equals
    // this count.
    ++layoutsMade;
    slotOfField.assign(self.fields_.size(), -1);
    fieldIndexByName.clear();
    fieldOfSlot.clear();
    computedFields.clear();
    hasComputedFields = false;
    dependenciesResolved = false;
    for (std::size_t i = 0; i < self.fields_.size(); ++i) {
        Field& f = *self.fields_[i];
        f.index_ = static_cast<int>(i);
        fieldIndexByName.emplace(f.name(), static_cast<int>(i));  // the first of a name stays
        // Only data fields get a slot in the stored row. Data, calculated, data gives slotOfField
        // 0, -1, 1 and fieldOfSlot 0, 2.
        if (f.kind() == FieldKind::Data) {
            slotOfField[i] = static_cast<int>(fieldOfSlot.size());
            fieldOfSlot.push_back(static_cast<int>(i));
        } else {
            hasComputedFields = true;
            computedFields.push_back(static_cast<int>(i));
        }
    }
}

// Works out, for each field, which calculated and lookup fields must be recomputed when it
// changes, directly or through other computed fields. The result holds until the next layout.
void DataSet::Impl::resolveDependencies() {
    if (dependenciesResolved) return;
    if (!hasComputedFields) {  // nothing to recompute on any change
        dependentsOf.clear();
        dependenciesResolved = true;
        return;
    }
    const std::size_t count = self.fields_.size();
    std::vector<std::vector<int>> direct(count);
    for (int c : computedFields) {
        const FieldDef& def = self.fields_[static_cast<std::size_t>(c)]->def();
        // A lookup field depends on its key fields, a calculated one on the fields it names.
        const std::string& names = def.kind == FieldKind::Lookup ? def.keyFields : def.dependsOn;
        if (names.empty() && def.kind == FieldKind::Calculated) {
            // A calculated field that names nothing is taken to depend on every data field.
            for (int d : fieldOfSlot) direct[static_cast<std::size_t>(d)].push_back(c);
            continue;
        }
        // An unknown name throws here while dependenciesResolved is still false, so the next call
        // works everything out again.
        for (const std::string& name : splitFieldNames(names))
            direct[static_cast<std::size_t>(self.fieldByName(name).index())].push_back(c);
    }
    dependentsOf.assign(count, {});
    for (std::size_t f = 0; f < count; ++f) {
        std::vector<bool> reached(count, false);
        // Follows the direct links to their end: if A feeds B and B feeds C, a change of A
        // recomputes both. The reached marks also end the walk when computed fields depend on each
        // other in a circle.
        std::vector<int> pending = direct[f];
        while (!pending.empty()) {
            const int c = pending.back();
            pending.pop_back();
            if (reached[static_cast<std::size_t>(c)]) continue;
            reached[static_cast<std::size_t>(c)] = true;
            for (int next : direct[static_cast<std::size_t>(c)]) pending.push_back(next);
        }
        // Gathers the fields in ascending index order, whatever order the walk reached them in.
        for (std::size_t c = 0; c < count; ++c)
            if (reached[c]) dependentsOf[f].push_back(static_cast<int>(c));
    }
    dependenciesResolved = true;
}

// The fields made from the columns of the last open are kept at close: a reopen on the same
// columns (a query run again with other parameters) takes them back as they were made.
void DataSet::Impl::createFieldsFrom(const std::vector<server::Column>& columns) {
    // The sizes are compared first because this form of std::equal does not check the end of
    // spareFields. One column with another name, type or width, or in another place, makes all the
    // fields anew.
    const bool reuse = spareFields.size() == columns.size() &&
                       std::equal(columns.begin(), columns.end(), spareFields.begin(),
                                  [](const server::Column& c, const std::unique_ptr<Field>& f) {
                                      return f->madeFrom(c.name, c.type, c.width);
                                  });
    // Equal fields are not enough: a layout made since the close, as by addField(), means the one
    // set aside no longer fits.
    const bool sameLayout = reuse && setAside.held && setAside.afterLayout == layoutsMade;
    setAside.held = false;
    setAside.ofFieldsLeft = false;
    if (reuse && self.fields_.empty()) {  // only the fields of the last open: taken as they are
        self.fields_.swap(spareFields);   // the empty storage is kept for the next close
        for (auto& f : self.fields_) f->renew();
        openFieldCount = static_cast<int>(self.fields_.size());
        if (sameLayout) {
            // The swap leaves in setAside the layout of the closed set, which dropOpenFields() can
            // take back at the next close.
            takeLayoutBack();
            setAside.ofFieldsLeft = true;
        } else {
            layoutFields();
        }
        return;
    }
    std::vector<std::unique_ptr<Field>> created;
    if (reuse) {
        created = std::move(spareFields);
        for (auto& f : created) f->renew();
    } else {
        for (const server::Column& column : columns) {
            FieldDef def;
            def.name = column.name;
            def.type = column.type;
            def.size = column.width;
            created.push_back(std::make_unique<Field>(self, std::move(def), 0));
        }
    }
    openFieldCount = static_cast<int>(created.size());
    // The column fields come first and the declared ones after: three columns and one calculated
    // field get indexes 0 to 2 and 3. loadRows() and dropOpenFields() rely on the first
    // openFieldCount fields being those of the columns.
    for (auto& f : self.fields_) created.push_back(std::move(f));
    // The storage of the fields before is kept for the fields set aside at the next close.
    self.fields_.swap(created);
    spareFields = std::move(created);
    // Only emptied pointers are left after the moves; clearing them keeps the capacity.
    spareFields.clear();
    // The same fields in the same order as at the last open: its layout is this one.
    if (sameLayout) {
        takeLayoutBack();
        setAside.ofFieldsLeft = true;
    } else {
        layoutFields();
    }
}

void DataSet::Impl::dropOpenFields() {
    // Zero when the data fields are declared, or when the fields were already dropped; the layout
    // then stays as it is.
    if (openFieldCount == 0) return;
    // The layout of the fields left, as the last close worked it out, when none was since.
    const bool layoutOfLeftHeld = setAside.ofFieldsLeft && setAside.afterLayout == layoutsMade;
    setAside.ofFieldsLeft = false;
    // Must run before the fields move, since the current layout describes the column fields and
    // the declared ones together.
    setLayoutAside();
    if (static_cast<std::size_t>(openFieldCount) == self.fields_.size() && spareFields.empty()) {
        spareFields.swap(self.fields_);
    } else {
        spareFields.assign(std::make_move_iterator(self.fields_.begin()),
                           std::make_move_iterator(self.fields_.begin() + openFieldCount));
        self.fields_.erase(self.fields_.begin(), self.fields_.begin() + openFieldCount);
    }
    openFieldCount = 0;
    if (layoutOfLeftHeld) {  // setLayoutAside swapped it back in
        // The index is stored in the field, not in the layout, so it must be set again: after
        // three column fields leave, the field at 3 becomes 0.
        for (std::size_t i = 0; i < self.fields_.size(); ++i)
            self.fields_[i]->index_ = static_cast<int>(i);
        dependenciesResolved = false;  // as a layout worked out anew
    } else {
        layoutFields();
    }
    // Noted last because layoutFields() may just have raised the count; an earlier value would
    // make the layout set aside look outdated at once.
    setAside.afterLayout = layoutsMade;
}

// Swaps, so each call exchanges the layout in use with the one aside and both keep their storage.
// A member added to the layout must be added here and in takeLayoutBack(), or two field lists
// would be mixed.
void DataSet::Impl::setLayoutAside() {
    setAside.slotOfField.swap(slotOfField);
    setAside.fieldOfSlot.swap(fieldOfSlot);
    setAside.computedFields.swap(computedFields);
    setAside.fieldIndexByName.swap(fieldIndexByName);
    setAside.dependentsOf.swap(dependentsOf);
    std::swap(setAside.hasComputedFields, hasComputedFields);
    std::swap(setAside.dependenciesResolved, dependenciesResolved);
    setAside.held = true;
}

void DataSet::Impl::takeLayoutBack() {
    slotOfField.swap(setAside.slotOfField);
    fieldOfSlot.swap(setAside.fieldOfSlot);
    computedFields.swap(setAside.computedFields);
    fieldIndexByName.swap(setAside.fieldIndexByName);
    dependentsOf.swap(setAside.dependentsOf);
    std::swap(hasComputedFields, setAside.hasComputedFields);
    std::swap(dependenciesResolved, setAside.dependenciesResolved);
    for (std::size_t i = 0; i < self.fields_.size(); ++i)
        self.fields_[i]->index_ = static_cast<int>(i);
}

void DataSet::Impl::loadRows(server::ResultSet& result) {
    // No slot means no declared data field, so the columns of the result become the fields.
    if (fieldOfSlot.empty()) createFieldsFrom(result.columns);
    try {
        resolveDependencies();
        columnOfSlot.clear();
        for (int fieldIndex : fieldOfSlot) {
            const Field& f = *self.fields_[static_cast<std::size_t>(fieldIndex)];
            // Taken by place, without a search by name, so two columns of the same name each keep
            // their own values.
            if (fieldIndex < openFieldCount) {  // made from the column of the same place
                columnOfSlot.push_back(fieldIndex);
                continue;
            }
            auto it =
                std::find_if(result.columns.begin(), result.columns.end(),
                             [&](const server::Column& c) { return sameText(c.name, f.name()); });
            if (it == result.columns.end()) throw errors::columnMissing(f.name(), self.name_);
            columnOfSlot.push_back(static_cast<int>(it - result.columns.begin()));
        }
        rows.clear();
        pendingRows = 0;
        tailDone = countAsked = false;
        // Serials go on counting across opens, so a lower serial belongs to a row of an earlier
        // open.
        firstSerialOfOpen = nextSerial;
        updateTable = result.updateTable;
        appendRows(result);
        tailFrom = rows.size();
        sortRows();
        current = rows.empty() ? -1 : 0;
    } catch (...) {
        // The state is still Inactive here, so after a missing column or a failed conversion the
        // set stays closed, with no rows and without the fields made for this open.
        rows.clear();
        current = -1;
        dropOpenFields();
        throw;
    }
}

// The rows are built once: each value goes from the server's row into the stored one,
// converted to its field's type, and is kept once (it is also the value as read).
void DataSet::Impl::appendRows(server::ResultSet& result) {
    rows.reserve(rows.size() + result.rows.size());
    // Row ids are used only when there is exactly one per row; otherwise each row gets 0.
    const bool haveIds = result.rowIds.size() == result.rows.size();
    for (std::size_t r = 0; r < result.rows.size(); ++r) {
        rows.emplace_back();
        storeFetched(rows.back(), result.rows[r], haveIds ? result.rowIds[r] : 0);
    }
}

// Hands the value storage of the rows back to the fetch buffer for the next open. Which row gives
// to which place does not matter, as only capacity passes over. Posts and deletes can make the
// counts differ: 12 rows held and 10 in the buffer return 10.
void DataSet::Impl::giveRowStorageBack() {
    std::vector<std::vector<Value>>& into = fetched.rows;
    const std::size_t count = std::min(rows.size(), into.size());
    for (std::size_t r = 0; r < count; ++r) {
        if (into[r].capacity() != 0) continue;  // a row the server kept for itself
        // Emptied before the swap, so the buffer gets storage without old values.
        rows[r].values.clear();
        into[r].swap(rows[r].values);
    }
}

void DataSet::Impl::storeFetched(StoredRow& row, std::vector<Value>& raw, std::int64_t rowId) {
    row.serial = nextSerial++;
    row.rowId = rowId;
    row.pendingAt = -1;
    const std::size_t slots = columnOfSlot.size();
    // A row is taken whole only when it has one value per slot and slot n reads column n. Columns
    // 0, 1, 2 for three values qualify; columns 1, 0, or four values for three slots, go value by
    // value below.
    bool inSlotOrder = raw.size() == slots;
    for (std::size_t slot = 0; inSlotOrder && slot < slots; ++slot)
        inSlotOrder = columnOfSlot[slot] == static_cast<int>(slot);
    if (inSlotOrder) {  // the row's own values, converted where they must be
        row.values = std::move(raw);
        for (std::size_t slot = 0; slot < slots; ++slot) toFieldType(slot, row.values[slot]);
        return;
    }
    row.values.clear();
    row.values.reserve(slots);
    // at() throws when a row is too short for the column its slot reads.
    for (std::size_t slot = 0; slot < slots; ++slot)
        row.values.push_back(
            asFieldValue(slot, std::move(raw.at(static_cast<std::size_t>(columnOfSlot[slot])))));
}

Value DataSet::Impl::asFieldValue(std::size_t slot, Value v) const {
    toFieldType(slot, v);
    return v;
}

void DataSet::Impl::toFieldType(std::size_t slot, Value& v) const {
    const DataType type = self.fields_[static_cast<std::size_t>(fieldOfSlot[slot])]->dataType();
    // Nulls stay null and a text in a text field is left untouched; other values are converted.
    const bool asIs = type == DataType::Unknown || v.isNull() ||
                      (v.kind() == Value::Kind::Text && isTextType(type));
    if (!asIs) v = coerce(v, type);
}

}  // namespace zd::db
