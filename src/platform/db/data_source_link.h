#pragma once
// DataSourceLink: a control's hold on the data source it follows — the source and the
// control's subscriptions to its data-change and state-change.
//
// The link ends when the holder drops it (destruction, reset(), assigning another link) or
// when the source goes, whichever comes first; source() is null from then on. A control that
// reaches its source only through source() therefore never touches a source that is gone,
// and neither has to outlive the other. The end is quiet: the control is not called (it may
// be half destroyed itself, as when a form's members go before its child widgets).
#include "platform/core/subscription.h"
#include "platform/db/data_source.h"

namespace zd::db {

class DataSourceLink {
public:
    DataSourceLink() = default;
    // onUpdateData (optional): the control writes its pending value before a post.
    DataSourceLink(DataSource& source, DataSource::DataListener onDataChange,
                   DataSource::StateListener onStateChange,
                   DataSource::UpdateListener onUpdateData = {});

    // The linked source while it exists, else null.
    DataSource* source() const { return dataChange_.active() ? source_ : nullptr; }
    void reset();

private:
    DataSource* source_ = nullptr;
    Subscription dataChange_;  // also what tells whether the source still exists
    Subscription stateChange_;
    Subscription updateData_;
};

}  // namespace zd::db
