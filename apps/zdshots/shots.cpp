/*
 * Writes the PNG files and answers the modal boxes that would otherwise hold the program up. Such
 * a box runs its own event loop inside the call that opens it, so whoever answers it has to be a
 * timer started beforehand. setOutput() must come first, because the picture functions build their
 * paths on the folder it keeps. Each file saved adds to a count, from which main decides its exit
 * code.
 */
#include "shots.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <cstdio>

namespace zdshots {
namespace {

QDir outDir;
int written = 0;

void wrote(bool ok, const QString& path) {
    if (ok) {
        ++written;
        std::printf("%s\n", qPrintable(path));
    } else {
        std::fprintf(stderr, "zdshots: no se pudo escribir %s\n", qPrintable(path));
    }
}

}  // namespace

void setOutput(const QString& folder) {
    outDir = QDir(folder);
    // Creates the folder itself, with its missing parents.
    outDir.mkpath(QStringLiteral("."));
}

QString outputPath(const QString& fileName) {
    return outDir.filePath(fileName);
}

int picturesWritten() {
    return written;
}

void settle() {
    // One round may not be enough, as handling an event can post others, such as a layout that
    // leads to a paint.
    for (int i = 0; i < 8; ++i) QApplication::processEvents();
}

void picture(QWidget& widget, const QString& name) {
    settle();
    const QString path = outputPath(name + QStringLiteral(".png"));
    wrote(widget.grab().save(path), path);
}

void pictureScreen(QWidget& window, const QString& name) {
    settle();
    QRect area = window.frameGeometry();
    for (QWidget* shown : QApplication::topLevelWidgets())
        if (shown != &window && shown->isVisible() && !shown->frameGeometry().isEmpty())
            area = area.united(shown->frameGeometry());
    QScreen* screen = window.screen();
    // Leaves an 8 pixel margin, then cuts it at the screen's edge: on a screen that starts at 0, a
    // window at x = 0 gives -8, which goes back to 0.
    area = area.adjusted(-8, -8, 8, 8).intersected(screen->geometry());
    // Window 0 means the whole screen, so whatever lies over the form is pictured too.
    const QPixmap shot = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    const QString path = outputPath(name + QStringLiteral(".png"));
    wrote(shot.save(path), path);
}

void whenModal(const QString& what, std::function<void(QWidget*)> answer) {
    // On the heap because this function returns before the box opens; the callback frees both when
    // it has answered or given up.
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, answer, what] {
        QWidget* modal = QApplication::activeModalWidget();
        // Answered once it is on the screen: a box not yet exposed pictures blank.
        if (modal && modal->isVisible() && modal->windowHandle() &&
            modal->windowHandle()->isExposed()) {
            // Stopped before answering, since the answer runs the event loop and another tick
            // there would answer twice.
            timer->stop();
            // Becomes null if the answer destroys the box, so the check below never touches a
            // deleted one.
            QPointer<QWidget> shown(modal);
            settle();
            answer(modal);
            if (auto* dialog = qobject_cast<QDialog*>(shown.data()); dialog && dialog->isVisible())
                dialog->reject();
        } else if (clock->elapsed() < 10000) {
            // Keeps polling every 30 ms until 10 seconds have passed.
            return;
        } else {
            timer->stop();
            std::fprintf(stderr, "zdshots: no se mostró %s\n", qPrintable(what));
        }
        // Deferred, because this code is running inside the timer's own signal.
        timer->deleteLater();
        delete clock;
    });
    timer->start(30);
}

void activate(QWidget& window) {
    window.activateWindow();
    QApplication::setActiveWindow(&window);  // no window manager under Xvfb
    settle();
}

void pictureModal(QWidget& window, const QString& name, const std::function<void()>& open) {
    activate(window);
    bool pictured = false;
    QTimer timer;  // also closes, unseen, whatever the first one leads to (a message)
    QObject::connect(&timer, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (!pictured) pictureScreen(window, name);
        pictured = true;
        modal->close();
    });
    timer.start(50);
    // Returns only when the modal window has closed, so the local timer and the variables its
    // handler refers to outlive every tick.
    open();
    if (!pictured) std::fprintf(stderr, "zdshots: %s no se abrió\n", qPrintable(name));
}

void centreOver(QWidget& window, QWidget* modal) {
    // move() sets the top left corner, so half the box is taken off: a frame centred on (640, 440)
    // puts a 400 by 200 box, whose centre is (199, 99), at (441, 341).
    modal->move(window.frameGeometry().center() - modal->rect().center());
    // A window manager moves the box when it gets to it; its exposure follows.
    QElapsedTimer moving;
    moving.start();
    while (moving.elapsed() < 200) QApplication::processEvents(QEventLoop::AllEvents, 20);
    window.repaint();  // where the box was: no window manager repaints it
    modal->repaint();
    settle();
}

void click(QWidget* modal, const QString& caption) {
    // Compares a copy of each text without its '&', so "&Aceptar" matches "Aceptar"; hidden
    // buttons are passed over.
    for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
        if (button->text().remove(QLatin1Char('&')).trimmed() == caption && button->isVisible()) {
            button->click();
            // Leaves at once, as the click may have closed the box and destroyed its buttons.
            return;
        }
    // Nothing was clicked, so the box stays open; under whenModal() a dialog is then rejected.
    std::fprintf(stderr, "zdshots: %s no tiene el botón %s\n", qPrintable(modal->windowTitle()),
                 qPrintable(caption));
}

}  // namespace zdshots
