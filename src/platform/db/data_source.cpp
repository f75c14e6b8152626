#include "platform/db/data_source.h"

#include <vector>

#include "platform/db/dataset.h"

namespace zd::db {

DataSource::DataSource(DataSet* dataSet) {
    setDataSet(dataSet);
}

DataSource::~DataSource() {
    if (dataSet_) dataSet_->detach(this);
}

void DataSource::setDataSet(DataSet* dataSet) {
    if (dataSet == dataSet_) return;
    if (dataSet_) dataSet_->detach(this);
    dataSet_ = dataSet;
    if (dataSet_) dataSet_->attach(this);
    notifyDataChange(nullptr);
    notifyStateChange();
}

int DataSource::addDataListener(DataListener listener) {
    const int id = nextId_++;
    dataListeners_.emplace(id, std::move(listener));
    return id;
}

int DataSource::addStateListener(StateListener listener) {
    const int id = nextId_++;
    stateListeners_.emplace(id, std::move(listener));
    return id;
}

void DataSource::removeListener(int id) {
    dataListeners_.erase(id);
    stateListeners_.erase(id);
}

// Listeners may add or remove listeners, or drop this source's dataset, while being
// called: the ids are taken first and each listener is looked up again before its call.
void DataSource::notifyDataChange(Field* field) {
    if (!enabled) return;
    std::vector<int> ids;
    for (const auto& entry : dataListeners_) ids.push_back(entry.first);
    for (int id : ids) {
        auto it = dataListeners_.find(id);
        if (it == dataListeners_.end()) continue;
        DataListener listener = it->second;
        listener(field);
    }
    if (onDataChange) {
        auto handler = onDataChange;
        handler(*this, field);
    }
}

void DataSource::notifyStateChange() {
    if (!enabled) return;
    std::vector<int> ids;
    for (const auto& entry : stateListeners_) ids.push_back(entry.first);
    for (int id : ids) {
        auto it = stateListeners_.find(id);
        if (it == stateListeners_.end()) continue;
        StateListener listener = it->second;
        listener();
    }
    if (onStateChange) {
        auto handler = onStateChange;
        handler(*this);
    }
}

}  // namespace zd::db
