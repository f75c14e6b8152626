/*
 * Places the module's main form inside the host's frame and keeps its size in step with it. The
 * constructor builds the frame and the Salir action; embed() then takes the form by its handle,
 * and from that point the event filter hands new frame sizes to the library. Until embedded_ is
 * set, resizes of the frame are ignored.
 */
#include "host_window.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QWindow>

#include "file_menu.h"
#include "module_library.h"

namespace {

QWidget* widgetOfHandle(std::uint32_t handle) {
    // internalWinId() is 0 for a widget without a native window, whereas winId() would create one
    // just by being asked.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->internalWinId() && static_cast<std::uint32_t>(w->internalWinId()) == handle)
            return w;
    return nullptr;
}

}  // namespace

HostWindow::HostWindow(ModuleLibrary& library) : library_(library), frame_(new QWidget(this)) {
    setWindowTitle(QStringLiteral("Tarsel - Horario de Docentes"));
    setCentralWidget(frame_);
    frame_->installEventFilter(this);
    addFileMenu();
    resize(1280, 880);  // where no remembered place says otherwise (window_place.h)
}

void HostWindow::addFileMenu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Archivo"));
    file->setObjectName(QStringLiteral("mnuArchivo"));
    exit_ = file->addAction(QStringLiteral("&Salir"));
    exit_->setObjectName(QStringLiteral("mnuSalir"));
    exit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    exit_->setMenuRole(QAction::QuitRole);
    connect(exit_, &QAction::triggered, this, &QWidget::close);
}

bool HostWindow::embed(std::int32_t handle) {
    // The handle arrives signed: -2 stands for the id 4294967294, and ids are compared in that
    // unsigned form.
    const auto id = static_cast<std::uint32_t>(handle);
    QWidget* form = widgetOfHandle(id);
    if (form) {
        form->setParent(frame_);
        if (joinModuleFileMenu(*form, *exit_)) menuBar()->hide();
    } else {
        QWindow* foreign = QWindow::fromWinId(static_cast<WId>(id));
        if (!foreign) return false;
        form = QWidget::createWindowContainer(foreign, frame_);
    }
    if (!form->windowTitle().isEmpty()) setWindowTitle(form->windowTitle());
    form->move(0, 0);
    // Reparenting hides a widget, so it has to be shown again.
    form->show();
    embedded_ = form;
    // Resizes before this point were not passed on, so the module is told the current size here.
    library_.resize(frame_->width(), frame_->height());
    return true;
}

bool HostWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == frame_ && event->type() == QEvent::Resize && embedded_)
        library_.resize(frame_->width(), frame_->height());
    return QMainWindow::eventFilter(watched, event);
}
