/*
 * Gives a window a child object that puts back its stored geometry on creation and stores it again
 * from an event filter. When nothing is stored, or Qt cannot restore it, the window gets its first
 * size, fitted to and centred on its screen. An empty group turns off both reading and writing.
 */
#include "platform/widgets/window_memory.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace zd::widgets {
namespace {

constexpr double kScreenShare = 0.9;

class WindowPlace : public QObject {
public:
    WindowPlace(QWidget& window, QString group, QSize firstSize)
        : QObject(&window), window_(window), group_(std::move(group)), firstSize_(firstSize) {
        restore();  // before the window shows: it opens where it was
        window.installEventFilter(this);
    }

protected:
    // The filter runs before the window handles the event, so the geometry is stored even if the
    // window then refuses to close.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &window_ &&
            (event->type() == QEvent::Hide || event->type() == QEvent::Close))
            save();
        return QObject::eventFilter(watched, event);
    }

private:
    void restore() {
        const QByteArray saved =
            group_.isEmpty() ? QByteArray() : settings().value(group_).toByteArray();
        if (!saved.isEmpty() && window_.restoreGeometry(saved)) return;
        const QScreen* screen =
            window_.screen() ? window_.screen() : QGuiApplication::primaryScreen();
        const QSize size = fittedToScreen(firstSize_, screen);
        window_.resize(size);
        if (screen) {
            QRect place(QPoint(), size);
            place.moveCenter(screen->availableGeometry().center());
            window_.move(place.topLeft());
        }
    }
    void save() {
        if (group_.isEmpty()) return;
        settings().setValue(group_, window_.saveGeometry());
    }
    static QSettings settings() {
        return QSettings(QStringLiteral("horario-docentes"), QStringLiteral("ventanas"));
    }

    QWidget& window_;
    const QString group_;
    const QSize firstSize_;
};

}  // namespace

QSize fittedToScreen(QSize wanted, const QScreen* screen) {
    if (!screen) return wanted;
    // Each side is cut on its own, so proportions may change: 2000 x 800 on a free area of 1920 x
    // 1040 becomes 1728 x 800.
    const QSize room = screen->availableGeometry().size() * kScreenShare;
    return {std::min(wanted.width(), room.width()), std::min(wanted.height(), room.height())};
}

void rememberWindowPlace(QWidget& window, const QString& key, const QString& user,
                         QSize firstSize) {
    const QString who = user.trimmed();
    // The window owns the object as its QObject parent and deletes it, so no pointer is kept. A
    // user name of blanks only counts as none.
    new WindowPlace(window, who.isEmpty() ? QString() : who + QLatin1Char('/') + key, firstSize);
}

}  // namespace zd::widgets
