#pragma once
// DBComboBox: a drop-down list bound to one field, with a parallel list of codes. Item i
// shows its text and stores codes[i] (the text itself when the item has no code). The item
// whose code equals the field's text (Field::editText, trailing blanks ignored) is
// selected; none (-1) when no code matches. Choosing an item puts the dataset into edit
// (auto-edit) and writes its code; when the field cannot be modified or refuses the code
// (message to onError), the combo shows the field's value again.
#include <QComboBox>
#include <string>
#include <vector>

#include "platform/widgets/field_link.h"
#include "platform/widgets/message_boxes.h"

namespace zd::widgets {

class DBComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBComboBox(QWidget* parent = nullptr);

    // The data source is not owned; either may go first (see FieldLink).
    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    void setDataField(std::string name) { link_.setFieldName(std::move(name)); }
    const std::string& dataField() const { return link_.fieldName(); }
    db::Field* field() const { return link_.field(); }

    void clearItems();  // items and codes
    void addItem(const std::string& text, const std::string& code);
    void setItems(const std::vector<std::string>& texts, const std::vector<std::string>& codes);
    const std::vector<std::string>& codes() const { return codes_; }
    std::string codeAt(int index) const;  // "" outside the list

    // Chooses item `index` as the user would (writes its code). -1 is ignored.
    void chooseItem(int index);

    ErrorHandler onError;  // default: an error box

private:
    void showFieldValue();

    std::vector<std::string> codes_;
    FieldLink link_;
};

}  // namespace zd::widgets
