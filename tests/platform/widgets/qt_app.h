#pragma once
// The Qt application of a test binary, and a way to answer the next modal dialog.
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <vector>

#include "support/process_state_guard.h"

namespace zd::testing {

inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "zd_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);  // lives until exit
    return *app;
}

// The answers still waiting for their modal widget. None is given up by a clock (a busy
// machine delays a dialog, it must not lose its answer): each goes when it has answered or
// when the test that armed it has ended (support/process_state_guard.h), so none answers a
// dialog of a later test.
inline QObject& pendingAnswers() {
    static QObject* holder = new QObject;  // lives until exit, as the application
    return *holder;
}
inline const bool pendingAnswersEndWithTheirTest = zd::test::keepAcrossTests([] {
    return std::function<void()>([] {
        const QList<QTimer*> left = pendingAnswers().findChildren<QTimer*>();
        qDeleteAll(left);
    });
});

// Runs `answer` on the next modal widget shown (polling the event loop), so a test can
// drive a dialog opened with exec(). A dialog that `answer` leaves open is rejected, so a
// failing expectation inside it does not hang the test. `over`: a modal widget shown now that
// is not the one awaited; neither is any other modal widget shown now (the dialog whose
// answer opens the next one stays the active modal widget until that one shows, and when it
// is gone by then, the one below it is not the one awaited either).
inline void whenModalShown(std::function<void(QWidget*)> answer, QWidget* over = nullptr) {
    auto* timer = new QTimer(&pendingAnswers());
    std::vector<QPointer<QWidget>> shownNow;
    if (over) {
        shownNow.emplace_back(over);
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && widget->isModal()) shownNow.emplace_back(widget);
    }
    QObject::connect(timer, &QTimer::timeout, [timer, answer, shownNow] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        for (const QPointer<QWidget>& old : shownNow)
            if (old == modal) return;
        timer->stop();
        timer->setParent(nullptr);  // answered: no longer pending
        QPointer<QWidget> shown(modal);
        answer(modal);
        if (auto* dialog = qobject_cast<QDialog*>(shown.data()); dialog && dialog->isVisible())
            dialog->reject();
        timer->deleteLater();
    });
    timer->start(10);
}

// whenModalShown for the next modal widget above `over`, which stays modal meanwhile.
inline void whenModalShownOver(QWidget* over, std::function<void(QWidget*)> answer) {
    whenModalShown(std::move(answer), over);
}

}  // namespace zd::testing
