#pragma once
// DBCheckBox: a check box bound to one field that stores one text when ticked and another
// when not (for example "S" / "N"). A field text (Field::editText) equal to the checked one,
// ignoring case and trailing blanks, shows ticked; anything else, null included, unticked.
// A click puts the dataset into edit (auto-edit) and writes the value; when the field
// cannot be modified, or refuses the value (message to onError), the box shows the field's
// value again.
#include <QCheckBox>
#include <string>

#include "platform/widgets/field_link.h"
#include "platform/widgets/message_boxes.h"

namespace zd::widgets {

class DBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);

    // The data source is not owned; either may go first (see FieldLink).
    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    void setDataField(std::string name) { link_.setFieldName(std::move(name)); }
    const std::string& dataField() const { return link_.fieldName(); }
    db::Field* field() const { return link_.field(); }

    void setValues(std::string checked, std::string unchecked);

    ErrorHandler onError;  // default: an error box

private:
    void onUserClick(bool checked);
    void showFieldValue();

    std::string valueChecked_ = "True";
    std::string valueUnchecked_ = "False";
    FieldLink link_;
};

}  // namespace zd::widgets
