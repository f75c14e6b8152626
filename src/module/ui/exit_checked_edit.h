#pragma once
// ExitCheckedEdit: a DBEdit whose exit can be refused. When the focus leaves it for another
// control of the window and exitCheck answers false, the typed text stays in the edit and
// is not written into the field (the check itself tells the user and takes the focus back).
// Leaving the window (another window activated, a popup) is not checked.
#include <functional>

#include "platform/widgets/db_edit.h"

namespace zd::module::ui {

class ExitCheckedEdit : public widgets::DBEdit {
    Q_OBJECT
public:
    using DBEdit::DBEdit;
    std::function<bool()> exitCheck;  // none: every exit passes

protected:
    void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace zd::module::ui
