#pragma once
// The window zdshots embeds the module's form in, made as zdhost makes its frame
// (apps/zdhost/host_window.h) with the host's own pieces: its first place and size
// (window_place.h: 1280 × 880 within 90 % of the screen, centred; never a place saved by a
// user, nor saving one), Archivo → Salir (Ctrl+Q) joined to the module's Archivo
// (file_menu.h), the form's title, and every resize of its area passed on to the module.
#include <QMainWindow>

class QAction;

namespace zdshots {

class HostFrame : public QMainWindow {
public:
    HostFrame();

    // Moves `form` into the frame's area, shows both and sizes the form to the area.
    void embed(QWidget& form);
    // Archivo → Salir: closes the frame, as the host's Ctrl+Q does.
    QAction& exitAction() const { return *exit_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* area_;
    QAction* exit_;
    bool embedded_ = false;
};

}  // namespace zdshots
