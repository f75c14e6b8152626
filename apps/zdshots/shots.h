#pragma once
// What zdshots pictures with: the output folder, a picture of one widget, a picture of the
// screen around the program's window (so boxes, lists and menus show over the form as the
// clerk sees them), and answering the modal box an action is about to show.
#include <QString>
#include <functional>

class QWidget;

namespace zdshots {

void setOutput(const QString& folder);
QString outputPath(const QString& fileName);
int picturesWritten();

// Lets the event loop run a few rounds (layouts, paints, deferred focus moves).
void settle();
// Makes `window` the active one, as the clerk's click would: boxes centre over it.
void activate(QWidget& window);
// The widget as it paints itself.
void picture(QWidget& widget, const QString& name);
// The screen over `window` and every visible top-level window in front of it.
void pictureScreen(QWidget& window, const QString& name);

// Runs `answer` on the next modal window the event loop shows (a box or dialog opened with
// exec() by what the caller runs next). `answer` must close it; one it leaves open is
// rejected. Gives up, naming `what`, when none shows.
void whenModal(const QString& what, std::function<void(QWidget*)> answer);
// Runs `open`, which shows a modal window, pictures it with the screen around `window` as
// `name` and closes it (rejected); whatever that leads to (a message) is closed unseen.
void pictureModal(QWidget& window, const QString& name, const std::function<void()>& open);
// Puts a box that opened while no window was active (after another box closed: there is no
// window manager to give the frame back its activation) over `window`, where it would be.
void centreOver(QWidget& window, QWidget* modal);
// The button of the box or dialog `modal` whose text (without '&') is `caption`, clicked.
void click(QWidget* modal, const QString& caption);

}  // namespace zdshots
