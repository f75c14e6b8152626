/*
 * Puts a veto in front of DBEdit's focus-out handling; a refused exit still gets QLineEdit's own
 * handling, so the edit stops looking focused.
 */
#include "module/ui/exit_checked_edit.h"

#include <QFocusEvent>

namespace zd::module::ui {

void ExitCheckedEdit::focusOutEvent(QFocusEvent* event) {
    const bool leavesWindow =
        event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (!leavesWindow && exitCheck && !exitCheck()) {
        QLineEdit::focusOutEvent(event);  // skips the commit of DBEdit
        return;
    }
    DBEdit::focusOutEvent(event);
}

}  // namespace zd::module::ui
