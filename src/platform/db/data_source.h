#pragma once
// A data source links controls and forms to a dataset and forwards its notifications:
// data-change (the changed field, or nullptr when the record or the whole set changed)
// and state-change. Listeners (data-aware controls) are called first, in the order they
// were added, then the onDataChange / onStateChange handler of the form.
#include <functional>
#include <map>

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
    int addDataListener(DataListener listener);
    int addStateListener(StateListener listener);
    void removeListener(int id);

    // Called by the dataset.
    void notifyDataChange(Field* field);
    void notifyStateChange();

private:
    DataSet* dataSet_ = nullptr;
    int nextId_ = 1;
    std::map<int, DataListener> dataListeners_;
    std::map<int, StateListener> stateListeners_;
};

}  // namespace zd::db
