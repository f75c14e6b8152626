#pragma once
// The user-interface framework's application object for the module's windows.
class QApplication;

namespace zd::module::host {

// The process's QApplication. When the process has none yet, one is created and kept for
// the life of the process (it is never destroyed, so windows a host still holds stay valid);
// a host with its own keeps it. A process whose application object is not a QApplication
// (a console QCoreApplication) cannot show windows: zd::Error.
QApplication& ensureApplication();

// True when the windows reach a screen; false on the offscreen and minimal platforms, where
// boxes cannot be answered and messages go to standard error.
bool hasScreen();

}  // namespace zd::module::host
