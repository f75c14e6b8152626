#pragma once
// Placing a dialog that has no parent window (one made once and reused for every run): over
// the window the user is working in, as a dialog with a parent is placed by Qt itself.
class QWidget;

namespace zd::widgets {

// Centres dialog over the active window (other than dialog itself); without one the dialog
// keeps its place. Call before showing it.
void centreOverActiveWindow(QWidget& dialog);

}  // namespace zd::widgets
