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
inline void whenModalShown(std::function<void(QWidget*)> answer, int timeoutMs = 5000) {
    auto* timer = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(timer, &QTimer::timeout, [timer, clock, answer, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal->isVisible()) {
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

}  // namespace zd::testing
