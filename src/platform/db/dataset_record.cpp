// The current record: reading fields, calculated and lookup fields, reading another row.
#include <exception>

#include "platform/core/text.h"
#include "platform/db/dataset.h"
#include "platform/db/dataset_errors.h"
#include "platform/db/dataset_impl.h"
#include "platform/db/field_values.h"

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
        if (generation_ == savedGeneration_) state_ = saved_;
    }
    TemporaryState(const TemporaryState&) = delete;
    TemporaryState& operator=(const TemporaryState&) = delete;

private:
    DataSetState& state_;
    DataSetState saved_;
    const std::uint64_t& generation_;
    std::uint64_t savedGeneration_;
};

}  // namespace

Value DataSet::readField(const Field& f) const {
    if (!active()) return Value();
    for (auto it = impl_->proposed.rbegin(); it != impl_->proposed.rend(); ++it)
        if (it->field == &f) return it->value;
    const auto index = static_cast<std::size_t>(f.index());
    return index < impl_->buffer.size() ? impl_->buffer[index] : Value();
}

void DataSet::forRow(int index, const std::function<void()>& read) {
    impl_->requireActive();
    if (index < 0 || index >= recordCount()) throw errors::recordOutOfRange(index + 1, name_);
    if (index == impl_->current && state_ != DataSetState::Insert) {
        read();
        return;
    }
    struct Restore {
        Impl& impl;
        std::vector<Value> buffer;
        std::vector<ProposedFieldValue> proposed;
        std::uint64_t generation;
        ~Restore() {
            if (impl.generation != generation) return;
            impl.buffer = std::move(buffer);
            impl.proposed = std::move(proposed);
        }
    } restore{*impl_, std::move(impl_->buffer), std::move(impl_->proposed), impl_->generation};
    impl_->proposed.clear();
    TemporaryState browsing(state_, DataSetState::Browse, impl_->generation);
    const std::uint64_t generation = impl_->generation;
    const StoredRow& row = impl_->rows[static_cast<std::size_t>(index)];
    impl_->buffer.assign(fields_.size(), Value());
    for (std::size_t slot = 0; slot < impl_->fieldOfSlot.size(); ++slot)
        impl_->buffer[static_cast<std::size_t>(impl_->fieldOfSlot[slot])] = row.values[slot];
    impl_->computeFields();
    if (impl_->sameOpen(generation)) read();
}

// --- Impl ------------------------------------------------------------------------------

void DataSet::Impl::readCurrentRow() {
    buffer.assign(self.fields_.size(), Value());
    if (current < 0 || current >= static_cast<int>(rows.size())) return;
    const StoredRow& row = rows[static_cast<std::size_t>(current)];
    for (std::size_t slot = 0; slot < fieldOfSlot.size(); ++slot)
        buffer[static_cast<std::size_t>(fieldOfSlot[slot])] = row.values[slot];
    computeFields();
}

void DataSet::Impl::showCurrentRow(bool stateChanged) {
    std::exception_ptr failure;
    try {
        readCurrentRow();
    } catch (...) {
        failure = std::current_exception();
    }
    if (stateChanged) notifyStateChange();
    notifyDataChange(nullptr);
    if (failure) std::rethrow_exception(failure);
}

void DataSet::Impl::computeFields() {
    if (!hasComputedFields) return;
    for (std::size_t i = 0; i < self.fields_.size(); ++i)
        if (slotOfField[i] < 0 && i < buffer.size()) buffer[i] = Value();
    fillLookupFields();
    TemporaryState calc(self.state_, DataSetState::Calc, generation);
    fire(self.onCalcFields);
}

void DataSet::Impl::fillLookupFields() {
    for (std::size_t i = 0; i < self.fields_.size(); ++i) {
        const Field& f = *self.fields_[i];
        const FieldDef& def = f.def();
        if (def.kind != FieldKind::Lookup || !def.lookupDataSet || !def.lookupDataSet->active())
            continue;
        std::vector<Value> keys;
        bool complete = true;
        for (const std::string& name : splitFieldNames(def.keyFields)) {
            keys.push_back(self.fieldByName(name).value());
            complete = complete && !keys.back().isNull();
        }
        if (!complete || keys.empty()) continue;
        const Value found =
            def.lookupDataSet->lookup(def.lookupKeyFields, keys, def.lookupResultField);
        if (i < buffer.size()) buffer[i] = normalizeFieldValue(def, found);
    }
}

std::vector<Value> DataSet::Impl::bufferedDataValues() const {
    std::vector<Value> values;
    values.reserve(fieldOfSlot.size());
    for (int fieldIndex : fieldOfSlot)
        values.push_back(buffer.at(static_cast<std::size_t>(fieldIndex)));
    return values;
}

}  // namespace zd::db
