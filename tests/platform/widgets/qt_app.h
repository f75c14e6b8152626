#pragma once
// The Qt application of a test binary, and a way to answer the next modal dialog.
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace zd::testing {

inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "zd_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);  // lives until exit
    return *app;
}

// Runs `answer` on the next modal widget shown (polling the event loop), so a test can
// drive a dialog opened with exec(). A dialog that `answer` leaves open is rejected, so a
// failing expectation inside it does not hang the test. Gives up after `timeoutMs`.
// `over`: a modal widget shown now that is not the one awaited (the dialog whose answer
// opens the next one stays the active modal widget until that one shows).
inline void whenModalShown(std::function<void(QWidget*)> answer, int timeoutMs = 5000,
                           QWidget* over = nullptr) {
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QPointer<QWidget> notThis(over);
    QObject::connect(timer, &QTimer::timeout, [timer, clock, answer, timeoutMs, notThis, over] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool awaited = modal && modal->isVisible() && (!over || (notThis && modal != over));
        if (awaited) {
            timer->stop();
            QPointer<QWidget> shown(modal);
            answer(modal);
            if (auto* dialog = qobject_cast<QDialog*>(shown.data()); dialog && dialog->isVisible())
                dialog->reject();
        } else if (clock->elapsed() < timeoutMs) {
            return;
        } else {
            timer->stop();
        }
        timer->deleteLater();
        delete clock;
    });
    timer->start(10);
}

// whenModalShown for the next modal widget above `over`, which stays modal meanwhile.
inline void whenModalShownOver(QWidget* over, std::function<void(QWidget*)> answer,
                               int timeoutMs = 10000) {
    whenModalShown(std::move(answer), timeoutMs, over);
}

}  // namespace zd::testing
