/*
 * Gives the frame its opening place and stores the place it ends with. rememberFramePlace()
 * attaches a FramePlace to the frame: its constructor restores the saved geometry or works out a
 * first one, and its event filter writes the geometry when the frame is hidden or closed.
 */
#include "window_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>
#include <algorithm>
#include <utility>

namespace {

const QSize kFirstSize(1280, 880);
constexpr double kScreenShare = 0.9;

QSettings settings() {
    return QSettings(QStringLiteral("horario-docentes"), QStringLiteral("ventanas"));
}

class FramePlace : public QObject {
public:
    FramePlace(QMainWindow& frame, QString key)
        : QObject(&frame), frame_(frame), key_(std::move(key)) {
        const QByteArray saved =
            key_.isEmpty() ? QByteArray() : settings().value(key_).toByteArray();
        // restoreGeometry() returns false for data it cannot use, and the frame is then placed as
        // if nothing had been saved.
        if (saved.isEmpty() || !frame.restoreGeometry(saved)) firstPlace();
        frame.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &frame_ && !key_.isEmpty() &&
            (event->type() == QEvent::Hide || event->type() == QEvent::Close))
            settings().setValue(key_, frame_.saveGeometry());
        return QObject::eventFilter(watched, event);
    }

private:
    void firstPlace() {
        const QScreen* screen =
            frame_.screen() ? frame_.screen() : QGuiApplication::primaryScreen();
        if (!screen) return frame_.resize(kFirstSize);
        const QRect room = screen->availableGeometry();
        // A free area of 1366 × 728 gives 1229 × 655; one of 1920 × 1040 leaves the full 1280 ×
        // 880.
        const QSize size(std::min(kFirstSize.width(), int(room.width() * kScreenShare)),
                         std::min(kFirstSize.height(), int(room.height() * kScreenShare)));
        QRect place(QPoint(), size);
        place.moveCenter(room.center());
        frame_.setGeometry(place);
    }

    QMainWindow& frame_;
    const QString key_;
};

}  // namespace

void rememberFramePlace(QMainWindow& frame, const QString& user) {
    const QString who = user.trimmed();
    // The frame is the QObject parent and deletes this object. A blank user gives an empty key:
    // the frame still gets its first place, but nothing is read or saved.
    new FramePlace(frame, who.isEmpty() ? QString() : who + QStringLiteral("/principal"));
}
