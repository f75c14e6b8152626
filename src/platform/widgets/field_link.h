#pragma once
// The binding of one data-aware control to one field of a data source's dataset.
//
// The link looks the field up by name on every use (a client dataset without declared
// fields recreates its fields at every open), so field() is null while the dataset is
// closed, absent or has no such field. It listens to the data source and calls back:
// onFieldChange for data-change of the bound field or of the whole record (nullptr),
// onStateChange for state changes and for a new binding, and onUpdateData (optional) when
// the dataset is about to post: the control writes what it holds typed (throwing a refusal).
//
// The data source is not owned. Either may go first: a link whose source is gone is
// unbound (dataSource() null) without being called back.
#include <functional>
#include <string>

#include "platform/db/data_source_link.h"

namespace zd::db {
class DataSet;
class Field;
}  // namespace zd::db

namespace zd::widgets {

class FieldLink {
public:
    FieldLink(std::function<void()> onFieldChange, std::function<void()> onStateChange,
              std::function<void()> onUpdateData = {});
    FieldLink(const FieldLink&) = delete;
    FieldLink& operator=(const FieldLink&) = delete;

    void setDataSource(db::DataSource* source);
    db::DataSource* dataSource() const { return source_.source(); }
    void setFieldName(std::string name);
    const std::string& fieldName() const { return fieldName_; }

    db::DataSet* dataSet() const;  // null without a source or dataset
    db::Field* field() const;      // null unless the dataset is open and has the field

    // True when the user may change the field now or after an automatic edit: a data field
    // that is not read-only, on an open dataset that is not read-only, whose source is
    // enabled and either already editing or allows auto-edit.
    bool canModify() const;
    // Puts the dataset into edit (insert on an empty set) when it is not editing yet and
    // the source allows auto-edit. Returns false when the field cannot be modified.
    // Errors of the dataset's handlers are thrown (zd::Error).
    bool startEdit();

private:
    std::function<void()> onFieldChange_;
    std::function<void()> onStateChange_;
    std::function<void()> onUpdateData_;
    std::string fieldName_;
    db::DataSourceLink source_;  // last: dropped first, before the callbacks it calls
};

}  // namespace zd::widgets
