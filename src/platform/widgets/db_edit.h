#pragma once
// DBEdit: a line edit bound to one field.
//
// - Shows Field::displayText while it does not have the focus, Field::editText while it
//   has it (from its start when wider than the edit). Empty (and not editable) while the
//   field is unavailable.
// - Typing puts the dataset into edit first (when the source allows auto-edit); when the
//   field cannot be modified the key is refused and the text stays as it was.
// - Enter or leaving the control commits the typed text with Field::setText. A refused
//   value (conversion or validation error) is reported through onError, and the typed
//   text stays in the control so the user can correct it; the field keeps its old value.
//   When the user left for another control of the window (Tab, a click), the focus comes
//   back to the control, its text selected: nothing goes on while the screen shows a value
//   that is not the field's. Escape puts the field's text back (an Escape with nothing typed
//   goes on to the window). Ctrl+Supr is left to the window (its record command), not taken
//   as "delete word".
// - A post of the dataset first writes what the control holds typed (the dataset's update
//   record); a refusal leaves the post with its message and the text stays.
// - Any data change of the field (or of the whole record) or state change shows the
//   field's value again, dropping uncommitted typing.
#include <QColor>
#include <QLineEdit>
#include <string>

#include "platform/widgets/field_link.h"
#include "platform/widgets/message_boxes.h"

namespace zd::widgets {

class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);

    // The data source is not owned; either may go first (see FieldLink).
    void setDataSource(db::DataSource* source) { link_.setDataSource(source); }
    db::DataSource* dataSource() const { return link_.dataSource(); }
    void setDataField(std::string name) { link_.setFieldName(std::move(name)); }
    const std::string& dataField() const { return link_.fieldName(); }
    db::Field* field() const { return link_.field(); }

    // A control set read-only never accepts typing, whatever the field allows.
    void setControlReadOnly(bool on);
    bool controlReadOnly() const { return controlReadOnly_; }
    // The background (as drawn for a light desktop; a dark one gets a shade of its own,
    // readable_colors.h shadeFor) and a text colour that reads well on it.
    void setColor(const QColor& background);

    // Writes the typed text into the field when the user changed it. Returns false when the
    // field refused it (the message went to onError). True when there was nothing to write.
    bool commit();
    bool modifiedByUser() const { return modified_; }

    ErrorHandler onError;  // default: an error box

protected:
    bool event(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void onTextEdited();
    void writePendingText();  // for the dataset's post: throws the field's refusal
    void showFieldValue();
    void updateEditable();

    FieldLink link_;
    bool controlReadOnly_ = false;
    bool modified_ = false;
    bool startingEdit_ = false;
};

}  // namespace zd::widgets
