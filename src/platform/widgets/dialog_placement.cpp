/*
 * Derives a dialog's top-left corner from the centre of the active window's frame.
 */
#include "platform/widgets/dialog_placement.h"

#include <QApplication>
#include <QWidget>

namespace zd::widgets {

void centreOverActiveWindow(QWidget& dialog) {
    const QWidget* over = QApplication::activeWindow();
    if (!over || over == &dialog) return;
    const QRect frame = over->frameGeometry();
    // Before the first show, size() may still be smaller than the layout needs.
    const QSize size = dialog.size().expandedTo(dialog.sizeHint());
    dialog.move(frame.center() - QPoint(size.width() / 2, size.height() / 2));
}

}  // namespace zd::widgets
