/*
 * Forwards each call of the Dialogs interface to the platform's message boxes, with no parent
 * window, and turns the three-way answer into the interface's own Choice.
 */
#include "suite/widgets/qt_dialogs.h"

#include "platform/widgets/message_boxes.h"

namespace zd::suite {

void QtDialogs::message(const std::string& text) {
    widgets::showMessageBox(nullptr, text);
}

void QtDialogs::information(const std::string& text) {
    widgets::showInformationBox(nullptr, text);
}

void QtDialogs::error(const std::string& text) {
    widgets::showErrorBox(nullptr, text);
}

bool QtDialogs::confirm(const std::string& text) {
    return widgets::askYesNo(nullptr, text);
}

Dialogs::Choice QtDialogs::choose(const std::string& text) {
    switch (widgets::askYesNoCancel(nullptr, text)) {
        case widgets::YesNoCancel::Yes:
            return Choice::Yes;
        case widgets::YesNoCancel::No:
            return Choice::No;
        case widgets::YesNoCancel::Cancel:
            // Leaves the switch for the shared return below, so whatever is neither Yes nor No
            // counts as Cancel.
            break;
    }
    return Choice::Cancel;
}

Dialogs* installQtDialogs() {
    // Static, so the pointer given to setDialogs outlives this call, and a repeated call installs
    // the same object.
    static QtDialogs instance;
    return setDialogs(&instance);
}

}  // namespace zd::suite
