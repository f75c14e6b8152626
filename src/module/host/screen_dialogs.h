#pragma once
// The suite's boxes while the module is loaded: on a screen, the Qt boxes
// (suite::installQtDialogs); without one (offscreen, minimal) the console fallback stays,
// since a modal box there could never be answered.

namespace zd::module::host {

// Installs the Qt boxes when there is a screen and they are not installed yet by this
// function. Needs a QApplication.
void installScreenDialogs();
// Puts back the dialogs that were installed before installScreenDialogs; nothing when it
// installed none.
void removeScreenDialogs();

}  // namespace zd::module::host
