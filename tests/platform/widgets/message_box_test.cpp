// A message box is at least as wide as its title, so a window manager shows the program's
// name whole above the shortest message ("Horari… centes" otherwise).
#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QMessageBox>

#include "platform/widgets/message_boxes.h"
#include "platform/widgets/qt_app.h"

namespace zd::testing {
namespace {

TEST(MessageBox, IsAsWideAsItsTitleAboveTheShortestMessage) {
    qtApp();
    widgets::setMessageBoxTitle("Horario de Docentes");
    int width = 0, titleWidth = 0;
    whenModalShown([&](QWidget* box) {
        QFont bold = box->font();
        bold.setBold(true);
        titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
        width = box->width();
        qobject_cast<QMessageBox*>(box)->accept();
    });
    widgets::showInformationBox(nullptr, "Listo.");
    widgets::setMessageBoxTitle("");
    EXPECT_GT(titleWidth, 0);
    EXPECT_GE(width, titleWidth + 100);  // the title bar's icon and buttons beside it
}

}  // namespace
}  // namespace zd::testing
