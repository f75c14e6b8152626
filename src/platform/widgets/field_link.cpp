/*
 * Finds a field by name at each use and turns a data source's events into a control's callbacks. A
 * new source or name and a state change of the source all call onStateChange_ before
 * onFieldChange_, so the control settles its state before it shows the value.
 */
#include "platform/widgets/field_link.h"

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace zd::widgets {

FieldLink::FieldLink(std::function<void()> onFieldChange, std::function<void()> onStateChange,
                     std::function<void()> onUpdateData)
    : onFieldChange_(std::move(onFieldChange)),
      onStateChange_(std::move(onStateChange)),
      onUpdateData_(std::move(onUpdateData)) {}

void FieldLink::setDataSource(db::DataSource* source) {
    // Setting the same source again calls nothing back.
    if (source == dataSource()) return;
    // Lets go of the old source before the new link is made, so the two never call back side by
    // side.
    source_.reset();
    if (source) {
        source_ = db::DataSourceLink(
            *source,
            [this](db::Field* changed) {
                if (!changed || changed == field()) onFieldChange_();
            },
            [this] {
                onStateChange_();
                onFieldChange_();
            },
            onUpdateData_ ? db::DataSource::UpdateListener([this] { onUpdateData_(); })
                          : db::DataSource::UpdateListener());
    }
    onStateChange_();
    onFieldChange_();
}

void FieldLink::setFieldName(std::string name) {
    fieldName_ = std::move(name);
    onStateChange_();
    onFieldChange_();
}

db::DataSet* FieldLink::dataSet() const {
    const db::DataSource* source = dataSource();
    return source ? source->dataSet() : nullptr;
}

db::Field* FieldLink::field() const {
    db::DataSet* ds = dataSet();
    if (!ds || !ds->active() || fieldName_.empty()) return nullptr;
    return ds->findField(fieldName_);
}

bool FieldLink::canModify() const {
    db::Field* f = field();
    if (!f || f->kind() != db::FieldKind::Data || f->readOnly()) return false;
    db::DataSet& ds = f->dataSet();
    // A field was found, so the source and its dataset exist and need no null check.
    const db::DataSource& source = *dataSource();
    if (ds.readOnly || !source.enabled) return false;
    return ds.isEditing() || source.autoEdit;
}

bool FieldLink::startEdit() {
    if (!canModify()) return false;
    db::DataSet& ds = *dataSet();
    if (!ds.isEditing()) ds.edit();
    // Asked again after edit(), since the answer depends on the state the dataset is really in.
    return ds.isEditing();
}

}  // namespace zd::widgets
