/*
 * Swaps the suite's dialogs for the Qt ones and back, keeping the replaced pointer between the two
 * calls.
 */
#include "module/host/screen_dialogs.h"

#include "module/host/qt_application.h"
#include "suite/widgets/qt_dialogs.h"

namespace zd::module::host {

namespace {

// A flag of its own, so that a null `previous` is not taken for "nothing installed".
bool installed = false;
suite::Dialogs* previous = nullptr;

}  // namespace

void installScreenDialogs() {
    if (installed || !hasScreen()) return;
    previous = suite::installQtDialogs();
    installed = true;
}

void removeScreenDialogs() {
    if (!installed) return;
    suite::setDialogs(previous);
    previous = nullptr;
    installed = false;
}

}  // namespace zd::module::host
