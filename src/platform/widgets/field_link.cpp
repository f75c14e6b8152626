#include "platform/widgets/field_link.h"

#include "platform/db/data_source.h"
#include "platform/db/dataset.h"
#include "platform/db/field.h"

namespace zd::widgets {

FieldLink::FieldLink(std::function<void()> onFieldChange, std::function<void()> onStateChange)
    : onFieldChange_(std::move(onFieldChange)), onStateChange_(std::move(onStateChange)) {}

FieldLink::~FieldLink() {
    unbind();
}

void FieldLink::setDataSource(db::DataSource* source) {
    if (source == source_) return;
    unbind();
    source_ = source;
    bind();
    onStateChange_();
    onFieldChange_();
}

void FieldLink::setFieldName(std::string name) {
    fieldName_ = std::move(name);
    onStateChange_();
    onFieldChange_();
}

db::DataSet* FieldLink::dataSet() const {
    return source_ ? source_->dataSet() : nullptr;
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
    if (ds.readOnly || !source_->enabled) return false;
    return ds.isEditing() || source_->autoEdit;
}

bool FieldLink::startEdit() {
    if (!canModify()) return false;
    db::DataSet& ds = *dataSet();
    if (!ds.isEditing()) ds.edit();
    return ds.isEditing();
}

void FieldLink::bind() {
    if (!source_) return;
    dataListener_ = source_->addDataListener([this](db::Field* changed) {
        if (!changed || changed == field()) onFieldChange_();
    });
    stateListener_ = source_->addStateListener([this] {
        onStateChange_();
        onFieldChange_();
    });
}

void FieldLink::unbind() {
    if (!source_) return;
    source_->removeListener(dataListener_);
    source_->removeListener(stateListener_);
    dataListener_ = stateListener_ = 0;
    source_ = nullptr;
}

}  // namespace zd::widgets
