// The frame opens the first time at a size that fits the screen, and then where the user
// left it: size, place and maximised state, each user his own.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

#include "platform/widgets/qt_app.h"
#include "window_place.h"

namespace {

TEST(FramePlace, FitsTheScreenTheFirstTimeThenComesBackAsTheUserLeftIt) {
    zd::testing::qtApp();
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    {
        QMainWindow first;
        rememberFramePlace(first, QStringLiteral("ANA"));
        first.show();
        EXPECT_LE(first.width(), room.width());
        EXPECT_LE(first.height(), room.height());
        EXPECT_GE(first.width(), std::min(1280, int(room.width() * 0.9)) - 1);
        first.setGeometry(room.left() + 30, room.top() + 40, 500, 400);
        QApplication::processEvents();
        first.close();
    }
    {
        QMainWindow again;
        rememberFramePlace(again, QStringLiteral("ANA"));
        again.show();
        EXPECT_EQ(again.size(), QSize(500, 400));
        again.showMaximized();
        QApplication::processEvents();
        again.close();
    }
    QMainWindow maximised;
    rememberFramePlace(maximised, QStringLiteral("ANA"));
    maximised.show();
    EXPECT_TRUE(maximised.isMaximized());

    QMainWindow other;  // another user: the first time for him
    rememberFramePlace(other, QStringLiteral("LUIS"));
    other.show();
    EXPECT_FALSE(other.isMaximized());
    EXPECT_NE(other.size(), QSize(500, 400));
}

}  // namespace
