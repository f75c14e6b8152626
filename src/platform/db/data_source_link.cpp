/*
 * Registers a control's callbacks with a data source and drops them together.
 */
#include "platform/db/data_source_link.h"

namespace zd::db {

DataSourceLink::DataSourceLink(DataSource& source, DataSource::DataListener onDataChange,
                               DataSource::StateListener onStateChange,
                               DataSource::UpdateListener onUpdateData)
    : source_(&source),
      dataChange_(source.addDataListener(std::move(onDataChange))),
      stateChange_(source.addStateListener(std::move(onStateChange))) {
    // Calling an empty std::function throws, so without a callback nothing is registered and
    // updateData_ stays inactive.
    if (onUpdateData) updateData_ = source.addUpdateListener(std::move(onUpdateData));
}

void DataSourceLink::reset() {
    dataChange_.reset();
    stateChange_.reset();
    updateData_.reset();
    source_ = nullptr;
}

}  // namespace zd::db
