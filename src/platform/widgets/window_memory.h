#pragma once
// A window's size, place and maximised state remembered per user in his settings (QSettings
// "horario-docentes" / "ventanas", key "<user>/<key>"): put back at once, before the window
// shows (Qt's saved geometry, so a window whose screen is gone comes back on one that is
// there, never larger than it), saved whenever it is hidden or closed. The first time, and
// for a user of no name, the window opens at `firstSize` (logical pixels) cut to 90 % of its
// screen's free area, centred on it.
#include <QSize>
#include <QString>

class QScreen;
class QWidget;

namespace zd::widgets {

// `window` must be a top-level window; the memory is a child of it. Call before it is shown.
void rememberWindowPlace(QWidget& window, const QString& key, const QString& user, QSize firstSize);

// `wanted` cut to 90 % of `screen`'s available area (the whole of it when null: unchanged).
QSize fittedToScreen(QSize wanted, const QScreen* screen);

}  // namespace zd::widgets
