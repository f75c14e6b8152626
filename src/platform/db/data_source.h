#pragma once
// A data source links controls and forms to a dataset and forwards its notifications:
// data-change (the changed field, or nullptr when the record or the whole set changed)
// and state-change. Listeners (data-aware controls) are called first, in the order they
// were added, then the onDataChange / onStateChange handler of the form.
// Before a post the dataset also asks its sources to update the record: each control writes
// what the user typed into it and has not written yet; a refused value (its error) leaves
// the post, which then stores nothing.
//
// A listener holds its registration as a Subscription: dropping it unsubscribes, and when
// the source goes first the subscription turns inert. A control may so outlive its source
// and a source its controls; DataSourceLink is the usual way for a control to hold both.
// The dataset link is two-way as well: a dataset that goes first unbinds its sources
// (setDataSet(nullptr)), a source that goes first detaches from its dataset.
#include <functional>

#include "platform/core/listeners.h"

namespace zd::db {

class DataSet;
class Field;

class DataSource {
public:
    explicit DataSource(DataSet* dataSet = nullptr);
    ~DataSource();
    DataSource(const DataSource&) = delete;
    DataSource& operator=(const DataSource&) = delete;

    DataSet* dataSet() const { return dataSet_; }
    void setDataSet(DataSet* dataSet);  // notifies data-change(none) and state-change
    bool enabled = true;
    bool autoEdit = true;  // controls may put the dataset into edit when the user types

    std::function<void(DataSource&, Field*)> onDataChange;
    std::function<void(DataSource&)> onStateChange;

    using DataListener = std::function<void(Field*)>;
    using StateListener = std::function<void()>;
    using UpdateListener = std::function<void()>;  // throws the refusal of a pending value
    Subscription addDataListener(DataListener listener);
    Subscription addStateListener(StateListener listener);
    Subscription addUpdateListener(UpdateListener listener);

    // Called by the dataset.
    void notifyDataChange(Field* field);
    void notifyStateChange();
    void updateRecord();  // the update listeners, in order; an error leaves at once

private:
    DataSet* dataSet_ = nullptr;
    Listeners<Field*> dataListeners_;
    Listeners<> stateListeners_;
    Listeners<> updateListeners_;
};

}  // namespace zd::db
