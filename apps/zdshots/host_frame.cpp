/*
 * Gives the module's form a main window to live in and keeps the two the same size. The frame may
 * be shown before a module is loaded, so resizes of its area are passed on only once embed() has
 * put a form there. Call embed() after the module has loaded.
 */
#include "host_frame.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>

#include "file_menu.h"
#include "module/host/entry_points.h"
#include "shots.h"
#include "window_place.h"

namespace zdshots {

HostFrame::HostFrame() : area_(new QWidget(this)) {
    setWindowTitle(QStringLiteral("Tarsel - Horario de Docentes"));
    setCentralWidget(area_);
    area_->installEventFilter(this);
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Archivo"));
    exit_ = file->addAction(QStringLiteral("&Salir"));
    exit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    connect(exit_, &QAction::triggered, this, &QWidget::close);
    rememberFramePlace(*this, QString());  // no user: the first place, nothing remembered
}

void HostFrame::embed(QWidget& form) {
    form.setParent(area_);
    if (joinModuleFileMenu(form, *exit_)) menuBar()->hide();
    if (!form.windowTitle().isEmpty()) setWindowTitle(form.windowTitle());
    form.move(0, 0);
    show();
    form.show();
    // Set after both are shown; resizes before this point were not passed on, so the size is sent
    // explicitly below.
    embedded_ = true;
    settle();
    zd::module::host::resizeModule(area_->width(), area_->height());
    activate(*this);
}

bool HostFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == area_ && event->type() == QEvent::Resize && embedded_)
        zd::module::host::resizeModule(area_->width(), area_->height());
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace zdshots
