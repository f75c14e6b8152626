// Editing: edit, insert, assignment, post, cancel and delete.
#include <algorithm>
#include <string_view>

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/db/action_scope.h"
#include "platform/db/dataset.h"
#include "platform/db/dataset_errors.h"
#include "platform/db/dataset_impl.h"
#include "platform/db/field_values.h"

namespace zd::db {

namespace {

// Pushes a proposed value for the time of a validation; pops it however the handler ends.
class ProposedValue {
public:
    ProposedValue(std::vector<ProposedFieldValue>& stack, const Field& f, Value v)
        : stack_(stack), mark_(stack.size()) {
        // The argument is a copy of the value, so assignField can still write its own one to the
        // buffer after this entry is gone.
        stack_.push_back({&f, std::move(v)});
    }
    // Cuts back to the remembered size instead of popping one entry: with a mark of 2, whatever
    // lies from index 2 on goes, and a stack already that short is left alone.
    ~ProposedValue() {
        if (stack_.size() > mark_) stack_.resize(mark_);
    }
    ProposedValue(const ProposedValue&) = delete;
    ProposedValue& operator=(const ProposedValue&) = delete;

private:
    std::vector<ProposedFieldValue>& stack_;
    std::size_t mark_;
};

// Counts the passes in progress through a scope; the destructor lowers the count also when a
// handler throws, so the counter can't stay raised.
class Depth {
public:
    explicit Depth(int& depth) : depth_(depth) { ++depth_; }
    ~Depth() { --depth_; }
    Depth(const Depth&) = delete;
    Depth& operator=(const Depth&) = delete;

private:
    int& depth_;
};

}  // namespace

// Leaves the set editing its current row, or inserting when it has none; a second call during an
// edit does nothing and keeps the buffer.
void DataSet::edit() {
    impl_->requireActive();
    if (isEditing()) return;
    if (isEmpty()) {
        insert();
        return;
    }
    impl_->requireCanModify();
    impl_->fire(beforeEdit);
    // The beforeEdit handler may have closed the set, begun an edit or removed the last row, so
    // the earlier checks are made again.
    impl_->requireActive();
    if (isEditing() || isEmpty()) return;
    // Until a field is assigned the edit counts as unchanged, and checkBrowseMode cancels it
    // rather than posting it.
    modified_ = false;
    impl_->copyRowIntoBuffer();
    impl_->setState(DataSetState::Edit);
    impl_->notifyDataChange(nullptr);
    impl_->fire(afterEdit);
}

void DataSet::insert() {
    impl_->startInsert(false);
}

void DataSet::append() {
    impl_->startInsert(true);
}

// The value is normalized once, before anything else, so the validation handler and the buffer get
// the same form of it.
void DataSet::assignField(Field& f, const Value& v) {
    Impl& d = *impl_;
    Value proposed = normalizeFieldValue(f.def(), v);
    // While fields are being calculated, values go straight to the buffer with no validation,
    // modified mark or event; a Data field is refused, as a calculation may not change stored
    // data.
    if (state_ == DataSetState::Calc) {
        if (f.kind() == FieldKind::Data) throw errors::notEditing(name_);
        d.buffer.at(static_cast<std::size_t>(f.index())) = std::move(proposed);
        return;
    }
    d.requireActive();
    if (!isEditing()) throw errors::notEditing(name_);
    if (f.kind() != FieldKind::Data || f.readOnly()) throw errors::fieldReadOnly(f.displayLabel());
    // Taken before the handlers run; comparing it afterwards tells whether one of them closed or
    // reopened the set.
    const std::uint64_t generation = d.generation;
    ActionScope action;  // the check, the recalculation and OnChange
    if (f.onValidate) {
        // The entry lives only for this block. If the handler throws, the buffer still holds the
        // old value.
        ProposedValue scope(d.proposed, f, proposed);
        // Called through a copy, so a handler that replaces or clears onValidate doesn't destroy
        // the function being run.
        auto validate = f.onValidate;
        validate(f);
    }
    if (!d.sameOpen(generation) || !isEditing()) throw errors::notEditing(name_);
    d.buffer.at(static_cast<std::size_t>(f.index())) = std::move(proposed);
    // Values set by onNewRecord don't count as changes: a new record holding only those is
    // cancelled, not posted, by checkBrowseMode.
    if (d.newRecordDepth == 0) modified_ = true;
    // Done before onChange, so that handler already finds the dependent fields recomputed.
    const std::vector<int> recomputed = d.computeDependentsOf(f.index());
    if (f.onChange) {
        auto change = f.onChange;
        change(f);
    }
    if (!d.sameOpen(generation)) return;
    d.notifyDataChange(&f);
    for (int c : recomputed)
        if (d.sameOpen(generation)) d.notifyDataChange(fields_[static_cast<std::size_t>(c)].get());
}

// Editing is tested again after each step that can run outside code, because a handler may cancel
// or post the record itself; the call then ends quietly.
void DataSet::post() {
    Impl& d = *impl_;
    d.requireActive();
    if (!isEditing()) return;
    ActionScope action;  // the save and its effects
    d.updateRecord();    // what the controls hold typed and not yet written
    if (!isEditing()) return;
    d.fire(beforePost);
    if (!isEditing()) return;
    const bool inserting = state_ == DataSetState::Insert;
    server::ApplyResult applied;
    // Errors from the required fields and from the database both reach onPostError and are then
    // rethrown. The state is untouched, so the record stays in editing and can be corrected.
    try {
        d.checkRequiredFields();
        using Kind = server::Change::Kind;
        server::Change change = d.changeOf(inserting ? Kind::Insert : Kind::Update);
        const bool anyChange = std::any_of(change.fields.begin(), change.fields.end(),
                                           [](const server::FieldChange& c) { return c.changed; });
        applied.rowId = change.rowId;
        // An update with no changed field sends nothing and keeps its row id, yet still ends the
        // edit below. An insert is sent regardless, even if there are no data fields to flag.
        if (inserting || anyChange) applied = applyChange(change);
    } catch (...) {
        if (onPostError) {
            auto handler = onPostError;
            handler(*this);
        }
        throw;
    }
    if (!isEditing()) return;
    // Taken before storePostedRow changes the state and the current row; the serial is filled in
    // afterwards because an inserted row only gets its own there.
    Impl::UndoPoint undo = d.undoPointOf(state_);
    d.storePostedRow(inserting, std::move(applied));
    undo.serial = d.rows.at(static_cast<std::size_t>(d.current)).serial;
    d.fireUndoable(afterPost, undo);
}

// Adds the record being inserted to a batch without sending it; the set stays in Insert with its
// buffer intact.
void DataSet::addRowToPost(server::NewRows& rows) const {
    const Impl& d = *impl_;
    d.requireActive();
    if (state_ != DataSetState::Insert) throw errors::notEditing(name_);
    d.checkRequiredFields();
    d.shapeRowsToPost(rows);
    rows.rows.push_back(d.bufferedDataValues());
}

void DataSet::addRowToPost(server::NewRows& rows, std::vector<Value>&& record) const {
    const Impl& d = *impl_;
    d.requireActive();
    if (record.size() != fields_.size())
        throw Error("La fila por guardar no tiene los campos del conjunto de datos '" + name_ +
                    "'.");
    // Must come before the loop below, which moves the values out of the record.
    d.checkRequiredFields(record);
    d.shapeRowsToPost(rows);
    std::vector<Value> values;
    values.reserve(d.fieldOfSlot.size());
    // Turns field order into column order: with fieldOfSlot {0, 2}, a record {a, b, c} yields {a,
    // c}.
    for (int fieldIndex : d.fieldOfSlot)
        values.push_back(std::move(record[static_cast<std::size_t>(fieldIndex)]));
    rows.rows.push_back(std::move(values));
}

int DataSet::postColumnOf(int fieldIndex) const {
    return impl_->slotOfField.at(static_cast<std::size_t>(fieldIndex));
}

std::size_t DataSet::postColumnCount() const {
    return impl_->fieldOfSlot.size();
}

// Here the values are already in column order, one per data field, so the whole vector is moved in
// without reordering.
void DataSet::addColumnsToPost(server::NewRows& rows, std::vector<Value>&& columns) const {
    const Impl& d = *impl_;
    d.requireActive();
    if (columns.size() != d.fieldOfSlot.size())
        throw Error("La fila por guardar no tiene los campos del conjunto de datos '" + name_ +
                    "'.");
    for (std::size_t slot = 0; slot < columns.size(); ++slot) {
        const Field& f = field(d.fieldOfSlot[slot]);
        if (f.required() && columns[slot].isNull()) throw errors::fieldRequired(f.displayLabel());
    }
    d.shapeRowsToPost(rows);
    rows.rows.push_back(std::move(columns));
}

void DataSet::Impl::shapeRowsToPost(server::NewRows& rows) const {
    // The first row of a batch gives it its table and columns; later rows are only checked against
    // them, by table name and column count.
    if (rows.columns.empty()) {
        rows.table = updateTable;
        for (int fieldIndex : fieldOfSlot) {
            const Field& f = self.field(fieldIndex);
            rows.columns.push_back({f.name(), f.dataType(), f.size()});
        }
    }
    if (updateTable.empty()) throw errors::cannotUpdate(self.name());
    if (rows.columns.size() != fieldOfSlot.size() || rows.table != updateTable)
        throw Error("Las filas por guardar no son del conjunto de datos '" + self.name() + "'.");
}

// Takes in rows that already have their ids, pairing ids[i] with row i; nothing is sent from here.
// An empty batch leaves the current row where it was.
void DataSet::addPostedRows(server::NewRows&& rows, const std::vector<std::int64_t>& ids) {
    Impl& d = *impl_;
    d.requireActive();
    if (state_ != DataSetState::Browse)
        throw Error("El conjunto de datos '" + name_ + "' está en edición.");
    if (rows.rows.empty()) return;
    if (rows.rows.size() != ids.size() || rows.columns.size() != d.fieldOfSlot.size() ||
        rows.table != d.updateTable)
        throw Error("Las filas guardadas no son del conjunto de datos '" + name_ + "'.");
    // The cast gives the largest size_t, a limit no row count reaches.
    d.holdTailUpTo(static_cast<std::size_t>(-1));  // after the last row, as an append
    const std::size_t held = d.rows.size();
    d.rows.reserve(d.rows.size() + rows.rows.size());
    for (std::size_t i = 0; i < rows.rows.size(); ++i) {
        StoredRow row;
        row.serial = d.nextSerial++;
        row.rowId = ids[i];
        row.values = std::move(rows.rows[i]);
        d.rows.push_back(std::move(row));
    }
    // Sorting may move the last added row, so it is found again by serial: added at index 4, it
    // may end at 1, and current becomes 1.
    const std::uint64_t last = d.rows.back().serial;
    d.sortRowsFrom(held);  // stable: each row after its equals, as a post places it
    d.current = d.indexOfSerial(last);
    bof_ = eof_ = false;
    d.showCurrentRow(false);
}

void DataSet::cancel() {
    Impl& d = *impl_;
    if (!isEditing()) return;
    d.fire(beforeCancel);
    if (!isEditing()) return;
    const bool wasInsert = state_ == DataSetState::Insert;
    if (wasInsert) {
        d.fire(beforeScroll);
        if (!isEditing()) return;
        const int count = static_cast<int>(d.rows.size());
        // Goes back to the row left by the insert, within the rows there are now: 4 with three
        // rows gives 2, and an empty set gives -1.
        d.current = std::min(d.currentBeforeInsert, count - 1);
    }
    const std::uint64_t generation = d.generation;
    modified_ = false;
    bof_ = eof_ = isEmpty();
    state_ = DataSetState::Browse;
    d.showCurrentRow(true);
    d.fire(afterCancel);
    // Cancelling an edit stays on the same row, so only a cancelled insert reports a scroll.
    if (wasInsert && d.sameOpen(generation)) d.fire(afterScroll);
}

void DataSet::remove() {
    Impl& d = *impl_;
    d.requireActive();
    // A record being inserted is not among the rows yet, so dropping it is a cancel and the delete
    // events don't fire.
    if (state_ == DataSetState::Insert) {
        cancel();
        return;
    }
    if (isEmpty()) throw errors::emptyDataSet();
    d.requireCanModify();
    ActionScope action;  // the delete and its effects
    d.fire(beforeDelete);
    d.fire(beforeScroll);
    d.requireActive();  // the handlers may have closed the set or emptied it
    if (isEmpty()) throw errors::emptyDataSet();
    // An index could shift while the change is applied; the serial finds the same row again, or
    // shows that it is already gone.
    const std::uint64_t serial = d.rows[static_cast<std::size_t>(d.current)].serial;
    try {
        applyChange(d.changeOf(server::Change::Kind::Delete));
    } catch (...) {
        if (onDeleteError) {
            auto handler = onDeleteError;
            handler(*this);
        }
        throw;
    }
    const int index = d.indexOfSerial(serial);
    if (index < 0) return;
    const std::uint64_t generation = d.generation;
    Impl::UndoPoint undo = d.undoPointOf(state_);
    undo.serial = serial;
    d.rows.erase(d.rows.begin() + index);
    d.ensureRow(static_cast<std::size_t>(index));  // the next row becomes current
    const int count = static_cast<int>(d.rows.size());
    // Of five rows, deleting index 1 keeps current at 1; deleting index 4 steps back to 3 and sets
    // eof; deleting the only row gives -1 with bof and eof both set.
    d.current = count == 0 ? -1 : std::min(index, count - 1);
    bof_ = count == 0;
    eof_ = index >= count;
    modified_ = false;
    const bool stateChanged = state_ != DataSetState::Browse;
    state_ = DataSetState::Browse;
    d.showCurrentRow(stateChanged);
    d.fireUndoable(afterDelete, undo);
    if (d.sameOpen(generation)) d.fire(afterScroll);
}

// Settles a pending record before another operation. An error from post passes through, so the
// caller stops and the record stays in editing.
void DataSet::checkBrowseMode() {
    impl_->requireActive();
    if (!isEditing()) return;
    if (modified_)
        post();
    else
        cancel();
}

// --- Impl ------------------------------------------------------------------------------

void DataSet::Impl::startInsert(bool atEnd) {
    requireActive();
    requireCanModify();
    self.checkBrowseMode();
    // Every handler may close the set, hence the check repeated after each one.
    requireActive();
    fire(self.beforeInsert);
    requireActive();
    fire(self.beforeScroll);
    requireActive();
    self.checkBrowseMode();                                 // a handler may have started an edit
    if (atEnd) holdTailUpTo(static_cast<std::size_t>(-1));  // after the last row
    // Kept for cancel, which returns to this row.
    currentBeforeInsert = current;
    // With five rows and current at 2, an insert goes to 2, ahead of the current row, and an
    // append to 5; with no current row both go to the end.
    insertPosition = atEnd || current < 0 ? static_cast<int>(rows.size()) : current;
    const std::uint64_t openGeneration = generation;
    buffer.assign(self.fields_.size(), Value());
    dataInRow = false;
    self.modified_ = false;
    self.bof_ = self.eof_ = false;
    // Set before onNewRecord fires, since assignField refuses data fields outside editing.
    setState(DataSetState::Insert);
    {
        Depth newRecord(newRecordDepth);
        fire(self.onNewRecord);
    }
    if (!sameOpen(openGeneration)) return;
    notifyDataChange(nullptr);
    fire(self.afterInsert);
    if (sameOpen(openGeneration)) fire(self.afterScroll);
}

void DataSet::Impl::checkRequiredFields() const {
    // Posting: the record is being edited, so its values are the buffer's.
    checkRequiredFields(dataInRow ? recordValues() : buffer);
}

// The record is indexed by field, not by column; the first required data field found null throws.
void DataSet::Impl::checkRequiredFields(const std::vector<Value>& record) const {
    for (int fieldIndex : fieldOfSlot) {
        const Field& f = self.field(fieldIndex);
        if (f.required() && record.at(static_cast<std::size_t>(fieldIndex)).isNull())
            throw errors::fieldRequired(f.displayLabel());
    }
}

// Update and Delete need a valid current row, otherwise at() throws. Stored values are read by
// slot and record values by field index, so the two indexes must not be swapped.
server::Change DataSet::Impl::changeOf(server::Change::Kind kind) const {
    using Kind = server::Change::Kind;
    const StoredRow* row =
        kind == Kind::Insert ? nullptr : &rows.at(static_cast<std::size_t>(current));
    server::Change change;
    change.kind = kind;
    change.table = updateTable;
    if (row) change.rowId = row->rowId;
    change.fields.reserve(fieldOfSlot.size());
    for (std::size_t slot = 0; slot < fieldOfSlot.size(); ++slot) {
        const Field& f = self.field(fieldOfSlot[slot]);
        server::FieldChange c;
        c.name = f.name();
        c.type = f.dataType();
        c.inKey = f.inKey();
        if (row) c.original = row->values[slot];
        if (kind != Kind::Delete)
            c.current = recordValue(static_cast<std::size_t>(fieldOfSlot[slot]));
        // An insert flags each field, nulls included; an update only those that differ from the
        // stored row; a delete none.
        c.changed = kind == Kind::Insert || (kind == Kind::Update && !(c.original == c.current));
        change.fields.push_back(std::move(c));
    }
    return change;
}

namespace {

// A text without its trailing blanks (as trimRight cuts them), not copied.
std::string_view shownText(const std::string& text) {
    // The view points into the text passed in, which must outlive it. "AB" followed by two blanks
    // gives length 2; the unsigned cast keeps bytes above 127, as in accented letters, from being
    // cut as negative.
    std::size_t end = text.size();
    while (end > 0 && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    return std::string_view(text).substr(0, end);
}

// Equal as the user sees them: a fixed-width text padded by the database is the text typed.
bool sameShown(const Value& a, const Value& b) {
    if (a.text() && b.text()) return shownText(*a.text()) == shownText(*b.text());
    return a == b;
}

}  // namespace

// Puts the posted record among the rows and returns the set to Browse, taking the values the
// database sent back when there is one for each column and the buffer's otherwise.
void DataSet::Impl::storePostedRow(bool inserted, server::ApplyResult&& applied) {
    std::vector<Value> values = bufferedDataValues();
    bool rewritten = false;  // by the database: the computed fields are computed again
    if (applied.stored.size() == values.size()) {
        for (std::size_t slot = 0; slot < values.size(); ++slot) {
            Value stored = asFieldValue(slot, std::move(applied.stored[slot]));
            // Compared as shown, so mere padding replaces the value without forcing the computed
            // fields to be worked out again.
            rewritten = rewritten || !sameShown(stored, values[slot]);
            values[slot] = std::move(stored);
        }
    }
    std::size_t position = 0;
    if (inserted) {
        StoredRow row;
        row.serial = nextSerial++;
        row.rowId = applied.rowId;
        row.values = std::move(values);
        // The rows may have become fewer since the insert began: position 5 with three rows
        // becomes 3, the end.
        position =
            static_cast<std::size_t>(std::clamp(insertPosition, 0, static_cast<int>(rows.size())));
        rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(position), std::move(row));
    } else {
        // The buffer's calculated values followed every change of their inputs: kept as
        // they are, the posted row needs no recalculation, unless the database rewrote it.
        position = static_cast<std::size_t>(current);
        StoredRow& row = rows.at(position);
        row.values = std::move(values);
        keepComputed(row);
        row.computedValid = !rewritten;
    }
    // Sorting may move the row, and current follows it to its final place.
    current = static_cast<int>(placeSortedRow(position));
    self.modified_ = false;
    self.bof_ = self.eof_ = false;
    self.state_ = DataSetState::Browse;
    showCurrentRow(true);
}

}  // namespace zd::db
