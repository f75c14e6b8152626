/*
 * Finds or creates the process's Qt application object, and tells a real display from Qt's
 * windowless platforms by the platform name.
 */
#include "module/host/qt_application.h"

#include <QApplication>
#include <QGuiApplication>

#include "platform/core/error.h"

namespace zd::module::host {

QApplication& ensureApplication() {
    if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance())) return *app;
    // The cast above gives null both for no application and for one of another class; this test
    // separates the two.
    if (QCoreApplication::instance())
        throw Error(
            "El programa anfitrión no tiene una aplicación de ventanas: el módulo "
            "Horario de Docentes no puede mostrarse.");
    // QApplication keeps references to argc and argv for its whole life.
    static int argc = 1;
    static char name[] = "RIzIrada";
    static char* argv[] = {name, nullptr};
    return *new QApplication(argc, argv);
}

// Without a QApplication the platform name is empty, which counts as a screen, so
// ensureApplication comes first.
bool hasScreen() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace zd::module::host
