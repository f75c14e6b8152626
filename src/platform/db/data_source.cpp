/*
 * Binds listeners and form handlers to one dataset at a time and relays its notifications while
 * enabled. Rebinding detaches from the old dataset before attaching to the new one, then reports
 * both a data and a state change.
 */
#include "platform/db/data_source.h"

#include "platform/db/dataset.h"

namespace zd::db {

DataSource::DataSource(DataSet* dataSet) {
    setDataSet(dataSet);
}

DataSource::~DataSource() {
    if (dataSet_) dataSet_->detach(this);
}

void DataSource::setDataSet(DataSet* dataSet) {
    // Binding the same dataset again notifies nobody.
    if (dataSet == dataSet_) return;
    if (dataSet_) dataSet_->detach(this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->attach(this);
    notifyDataChange(nullptr);
    notifyStateChange();
}

Subscription DataSource::addDataListener(DataListener listener) {
    return dataListeners_.add(std::move(listener));
}

Subscription DataSource::addStateListener(StateListener listener) {
    return stateListeners_.add(std::move(listener));
}

Subscription DataSource::addUpdateListener(UpdateListener listener) {
    return updateListeners_.add(std::move(listener));
}

void DataSource::updateRecord() {
    if (enabled) updateListeners_.notify();
}

void DataSource::notifyDataChange(Field* field) {
    if (!enabled) return;
    dataListeners_.notify(field);
    if (onDataChange) {
        // Run from a copy, so the handler may replace or clear onDataChange while it runs.
        auto handler = onDataChange;
        handler(*this, field);
    }
}

void DataSource::notifyStateChange() {
    if (!enabled) return;
    stateListeners_.notify();
    if (onStateChange) {
        auto handler = onStateChange;
        handler(*this);
    }
}

}  // namespace zd::db
