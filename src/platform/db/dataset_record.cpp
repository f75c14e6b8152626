// The current record: reading fields, calculated and lookup fields, reading another row.
#include <exception>
#include <utility>

#include "platform/core/text.h"
#include "platform/db/action_scope.h"
#include "platform/db/dataset.h"
#include "platform/db/dataset_errors.h"
#include "platform/db/dataset_impl.h"
#include "platform/db/field_values.h"
#include "platform/db/shared_reads.h"

namespace zd::db {

namespace {

// Puts the dataset into a temporary state (Calc, or Browse while another row is read)
// without notifications, and restores it unless the handler closed or reopened the set.
class TemporaryState {
public:
    TemporaryState(DataSetState& state, DataSetState temporary, const std::uint64_t& generation)
        : state_(state), saved_(state), generation_(generation), savedGeneration_(generation) {
        state_ = temporary;
    }
    ~TemporaryState() {
        // After a close or reopen the state belongs to the new situation, and writing the saved
        // one back would overwrite it.
        if (generation_ == savedGeneration_) state_ = saved_;
    }
    TemporaryState(const TemporaryState&) = delete;
    TemporaryState& operator=(const TemporaryState&) = delete;

private:
    DataSetState& state_;
    DataSetState saved_;
    // Held by reference so the destructor sees a change made meanwhile; savedGeneration_ is the
    // copy it is compared with.
    const std::uint64_t& generation_;
    std::uint64_t savedGeneration_;
};

}  // namespace

const Value& DataSet::readField(const Field& f) const {
    static const Value none;
    if (!active()) return none;
    // Searched from the innermost validation outwards, so when validations of one field are
    // nested, the latest proposed value is the one read.
    for (auto it = impl_->proposed.rbegin(); it != impl_->proposed.rend(); ++it)
        if (it->field == &f) return it->value;
    return impl_->recordValue(static_cast<std::size_t>(f.index()));
}

// Lets `read` see another row through the ordinary fields, without moving current or firing scroll
// events: the record buffer is swapped out, filled from that row and put back afterwards.
void DataSet::forRow(int index, const std::function<void()>& read) {
    impl_->requireActive();
    if (!impl_->holdsOrCounts(index)) throw errors::recordOutOfRange(index + 1, name_);
    impl_->ensureRow(static_cast<std::size_t>(index));
    // The current row is read in place, so during an edit `read` sees the edit copy. In insert
    // state the buffer holds the new record, not row `index`, so the swap is needed even for the
    // same index.
    if (index == impl_->current && state_ != DataSetState::Insert) {
        read();
        return;
    }
    struct Restore {
        Impl& impl;
        std::vector<Value> buffer;
        bool dataInRow;
        std::vector<ProposedFieldValue> proposed;
        std::uint64_t generation;
        ~Restore() {
            // Runs on an exception too. After a close or reopen the saved buffer describes rows of
            // the earlier open and is dropped.
            if (impl.generation != generation) return;
            impl.buffer = std::move(buffer);
            impl.dataInRow = dataInRow;
            impl.proposed = std::move(proposed);
        }
    } restore{*impl_, std::move(impl_->buffer), impl_->dataInRow, std::move(impl_->proposed),
              impl_->generation};
    impl_->proposed.clear();
    // If this stayed set, recordValue would take the data fields from rows[current] instead of the
    // buffer filled below for `index`.
    impl_->dataInRow = false;
    TemporaryState browsing(state_, DataSetState::Browse, impl_->generation);
    const std::uint64_t generation = impl_->generation;
    impl_->buffer.assign(fields_.size(), Value());
    // This reference serves up to the copy below; readComputed may run OnCalcFields, whose handler
    // can change rows and leave it dangling.
    const StoredRow& row = impl_->rows[static_cast<std::size_t>(index)];
    for (std::size_t slot = 0; slot < impl_->fieldOfSlot.size(); ++slot)
        impl_->buffer[static_cast<std::size_t>(impl_->fieldOfSlot[slot])] = row.values[slot];
    impl_->readComputed(impl_->rows[static_cast<std::size_t>(index)], index);
    // OnCalcFields may have closed or reopened the dataset, and then the buffer no longer holds
    // the requested row.
    if (impl_->sameOpen(generation)) read();
}

bool DataSet::calculationDue(const std::string& fieldName) const {
    if (state_ != DataSetState::Calc) return false;
    const Field& f = fieldByName(fieldName);
    const auto index = static_cast<std::size_t>(f.index());
    // `due` is marked for the length of one computeFields run, so an OnCalcFields handler can ask
    // this to skip work for fields that are not being recomputed.
    return index < impl_->due.size() && impl_->due[index];
}

void DataSet::recalculate(const std::string& fieldNames) {
    Impl& d = *impl_;
    d.requireActive();
    if (isEmpty() && state_ != DataSetState::Insert) return;
    ActionScope action;
    std::vector<bool> which(fields_.size(), false);
    std::vector<int> recomputed;
    for (const std::string& name : splitFieldNames(fieldNames)) {
        const Field& f = fieldByName(name);
        if (f.kind() == FieldKind::Data) throw errors::notCalculatedField(f.name());
        which[static_cast<std::size_t>(f.index())] = true;
        // dependentsOf already includes indirect dependents, so one level is enough. Marking flags
        // rather than collecting a list means a field reached by two routes is recomputed and
        // notified once.
        for (int c : d.dependentsOf[static_cast<std::size_t>(f.index())])
            which[static_cast<std::size_t>(c)] = true;
    }
    for (std::size_t i = 0; i < which.size(); ++i)
        if (which[i]) recomputed.push_back(static_cast<int>(i));
    if (recomputed.empty()) return;
    const std::uint64_t generation = d.generation;
    d.computeFields(which);
    if (!d.sameOpen(generation)) return;
    // During an edit the computed values rest on values not yet posted. Keeping them with the
    // stored row would leave them there after a cancel.
    if (!isEditing() && d.current >= 0) d.keepComputed(d.rows[static_cast<std::size_t>(d.current)]);
    // Checked before each notification, as a listener may close or reopen the dataset and so
    // replace the fields.
    for (int c : recomputed)
        if (d.sameOpen(generation)) d.notifyDataChange(fields_[static_cast<std::size_t>(c)].get());
}

// --- Impl ------------------------------------------------------------------------------

// The data fields are not copied: browsing reads them where the row stores them.
void DataSet::Impl::readCurrentRow() {
    dataInRow = false;
    // With no current row the buffer gets a null for every field, and dataInRow stays unset so
    // that reads go to it.
    if (current < 0 || current >= static_cast<int>(rows.size())) {
        buffer.assign(self.fields_.size(), Value());
        return;
    }
    ensureRow(static_cast<std::size_t>(current));
    dataInRow = true;
    // The buffer holds only the computed values now (by field index), if there are any.
    buffer.assign(hasComputedFields ? self.fields_.size() : 0, Value());
    readComputed(rows[static_cast<std::size_t>(current)], current);
}

const Value& DataSet::Impl::recordValue(std::size_t fieldIndex) const {
    static const Value none;
    // Two sources: a data field comes from the stored row while dataInRow is set, while computed
    // fields, whose slot is -1, come from the buffer. Anything out of range in either reads as the
    // shared null, so the returned reference is valid in that case too.
    if (dataInRow && fieldIndex < slotOfField.size() && slotOfField[fieldIndex] >= 0 &&
        current >= 0 && current < static_cast<int>(rows.size())) {
        const std::vector<Value>& values = rows[static_cast<std::size_t>(current)].values;
        const auto slot = static_cast<std::size_t>(slotOfField[fieldIndex]);
        return slot < values.size() ? values[slot] : none;
    }
    return fieldIndex < buffer.size() ? buffer[fieldIndex] : none;
}

std::vector<Value> DataSet::Impl::recordValues() const {
    std::vector<Value> values = buffer;
    if (!dataInRow) return values;
    // While browsing a dataset without computed fields the buffer is empty, so it is brought to
    // one value per field before the data fields are filled in.
    values.resize(self.fields_.size());
    for (std::size_t f = 0; f < values.size(); ++f)
        if (slotOfField[f] >= 0) values[f] = recordValue(f);
    return values;
}

void DataSet::Impl::copyRowIntoBuffer() {
    if (!dataInRow) return;
    // The flag is cleared after the copy, because recordValues needs it to find the data fields in
    // the row.
    buffer = recordValues();
    dataInRow = false;
}

void DataSet::Impl::readComputed(const StoredRow& row, int index) {
    if (!hasComputedFields) return;
    if (row.computedValid) {
        for (std::size_t k = 0; k < computedFields.size(); ++k)
            buffer[static_cast<std::size_t>(computedFields[k])] = row.computed[k];
        return;
    }
    const std::uint64_t openGeneration = generation;
    const std::uint64_t serial = row.serial;  // the handler may move or reorder rows
    // `row` may dangle once the handler has run, so from here on the row is reached again by
    // index.
    computeFields();
    if (!sameOpen(openGeneration) || index < 0 || index >= static_cast<int>(rows.size())) return;
    StoredRow& computedRow = rows[static_cast<std::size_t>(index)];
    // Another serial at this index means the row moved or went away. The values then stay in the
    // buffer alone, and the row is computed again when next read.
    if (computedRow.serial == serial) keepComputed(computedRow);
}

void DataSet::Impl::keepComputed(StoredRow& row) const {
    if (!hasComputedFields) return;
    row.computed.resize(computedFields.size());
    for (std::size_t k = 0; k < computedFields.size(); ++k) {
        const auto index = static_cast<std::size_t>(computedFields[k]);
        row.computed[k] = index < buffer.size() ? buffer[index] : Value();
    }
    row.computedValid = true;
}

std::vector<int> DataSet::Impl::computeDependentsOf(int fieldIndex) {
    const auto index = static_cast<std::size_t>(fieldIndex);
    if (!hasComputedFields || index >= dependentsOf.size() || dependentsOf[index].empty())
        return {};
    std::vector<bool> which(self.fields_.size(), false);
    // The list holds indirect dependents as well, so a single run of computeFields covers the
    // whole chain.
    for (int c : dependentsOf[index]) which[static_cast<std::size_t>(c)] = true;
    computeFields(which);
    return dependentsOf[index];
}

void DataSet::Impl::showCurrentRow(bool stateChanged) {
    std::exception_ptr failure;
    try {
        readCurrentRow();
    } catch (...) {
        // Held back until the data sources have been told; otherwise a failing OnCalcFields would
        // leave them showing the previous row.
        failure = std::current_exception();
    }
    if (stateChanged) notifyStateChange();
    notifyDataChange(nullptr);
    if (failure) std::rethrow_exception(failure);
}

void DataSet::Impl::computeFields(const std::vector<bool>& which) {
    if (!hasComputedFields) return;
    std::vector<bool> marked(self.fields_.size(), false);
    bool any = false;
    for (int c : computedFields) {
        const auto i = static_cast<std::size_t>(c);
        marked[i] = which.empty() || (i < which.size() && which[i]);
        any = any || marked[i];
        // Cleared before anything is computed, so a field that neither a lookup nor the handler
        // sets reads as null instead of keeping the previous row's value.
        if (marked[i] && i < buffer.size()) buffer[i] = Value();
    }
    if (!any) return;
    ActionScope action;
    struct DueScope {
        std::vector<bool>& due;
        std::vector<bool> saved;
        // A handler can start another computation, for instance through forRow. Restoring the
        // saved marks lets the outer run go on with its own, also after an exception.
        ~DueScope() { due = std::move(saved); }
    } dueScope{due, std::exchange(due, std::move(marked))};
    SharedReads reads;  // the lookups of one recalculation: one read transaction
    // Lookups come before OnCalcFields so that the handler can use their values.
    fillLookupFields();
    TemporaryState calc(self.state_, DataSetState::Calc, generation);
    fire(self.onCalcFields);
}

void DataSet::Impl::fillLookupFields() {
    // Lookup fields are among the computed ones (in field order); only those due are read.
    for (std::size_t k = 0; k < computedFields.size(); ++k) {
        const auto i = static_cast<std::size_t>(computedFields[k]);
        if (i >= due.size() || !due[i] || i >= self.fields_.size()) continue;
        const FieldDef& def = self.fields_[i]->def();
        // With the lookup dataset missing or closed, the field keeps the null computeFields gave
        // it.
        if (def.kind != FieldKind::Lookup || !def.lookupDataSet || !def.lookupDataSet->active())
            continue;
        std::vector<Value> keys;
        bool complete = true;
        for (const std::string& name : splitFieldNames(def.keyFields)) {
            // Keys are read from the current record in field order, so a key that is itself a
            // lookup field due now has its value only if it comes earlier.
            keys.push_back(self.fieldByName(name).value());
            complete = complete && !keys.back().isNull();
        }
        // One null key is enough to skip the search, and the field stays null.
        if (!complete || keys.empty()) continue;
        const Value found =
            def.lookupDataSet->lookup(def.lookupKeyFields, keys, def.lookupResultField);
        if (i < buffer.size()) buffer[i] = normalizeFieldValue(def, found);
    }
}

std::vector<Value> DataSet::Impl::bufferedDataValues() const {
    std::vector<Value> values;
    values.reserve(fieldOfSlot.size());
    // Walks the slots, so the result has the order of StoredRow::values, and reads through
    // recordValue, so it works whether the data sits in the row or in the buffer.
    for (int fieldIndex : fieldOfSlot)
        values.push_back(recordValue(static_cast<std::size_t>(fieldIndex)));
    return values;
}

}  // namespace zd::db
