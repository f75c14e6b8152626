#pragma once
// DBRadioGroup: a titled group of radio buttons bound to one field. Item i stores values[i]
// (the caption itself when no values are given). The button whose value equals the field's
// text (Field::editText, trailing blanks ignored) is checked; none when no value matches.
// A click puts the dataset into edit (auto-edit) and writes the value; when the field
// cannot be modified or refuses it (message to onError), the group shows the field again.
#include <QGroupBox>
#include <string>
#include <vector>

#include "platform/widgets/field_link.h"
#include "platform/widgets/message_boxes.h"

class QButtonGroup;
class QGridLayout;

namespace zd::widgets {

class DBRadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);

    // The data source is not owned; either may go first (see FieldLink).
    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    void setDataField(std::string name) { link_.setFieldName(std::move(name)); }
    const std::string& dataField() const { return link_.fieldName(); }
    db::Field* field() const { return link_.field(); }

    // Captions (an '&' marks the mnemonic) and the values they store, same order.
    void setItems(std::vector<std::string> captions, std::vector<std::string> values = {});
    void setColumns(int columns);  // buttons are laid out row by row; at least 1
    int itemIndex() const;         // the checked item, -1 when none
    // Checks item `index` as a user click would (writes the value). -1 is ignored.
    void clickItem(int index);
    int count() const { return static_cast<int>(captions_.size()); }

    ErrorHandler onError;  // default: an error box

private:
    void rebuild();
    std::string valueAt(int index) const;
    void showFieldValue();

    std::vector<std::string> captions_;
    std::vector<std::string> values_;
    int columns_ = 1;
    QButtonGroup* buttons_;
    QGridLayout* grid_;
    FieldLink link_;
};

}  // namespace zd::widgets
