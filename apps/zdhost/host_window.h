#pragma once
// The host's frame: a main window whose central area embeds the module's main form, found
// in this process by its native window handle and reparented into the frame (it works the
// same under X, Wayland and the offscreen platform). A handle of a window of another
// process is wrapped with QWindow::fromWinId in a window container instead. Every resize of
// the area is passed on to the module (CambiarTamano). Archivo → Salir (Ctrl+Q) closes the
// frame, which ends the program as closing the window does; once the module's form is
// embedded, Salir is the last entry of the module's own Archivo and the host's menu bar is
// hidden, so there is one Archivo (file_menu.h).
#include <cstdint>

#include <QMainWindow>
#include <QPointer>

class ModuleLibrary;
class QAction;

class HostWindow : public QMainWindow {
public:
    explicit HostWindow(ModuleLibrary& library);

    // Embeds the window of `handle`; false when no window has it.
    bool embed(std::int32_t handle);
    QWidget* embedded() const { return embedded_; }
    QAction* exitAction() const { return exit_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addFileMenu();

    ModuleLibrary& library_;
    QWidget* frame_;
    QAction* exit_ = nullptr;
    QPointer<QWidget> embedded_;
};
