// zdhost: loads the module library from its own folder, hands it the session, embeds its
// main form and unloads it at exit. See host_options.h for the command line.
#include <cstdio>

#include <QApplication>
#include <QDate>
#include <QFileInfo>

#include "host_options.h"
#include "host_window.h"
#include "module_library.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const HostOptions options =
        parseHostOptions(QApplication::arguments(), ModuleLibrary::programFolder());
    if (!QFileInfo::exists(options.database)) {
        std::fprintf(stderr, "zdhost: no existe la base de datos %s (créela con zdserver init).\n",
                     qPrintable(options.database));
        return 2;
    }
    try {
        ModuleLibrary library;
        HostWindow window(library);
        window.show();
        const QString clientVersion =
            QStringLiteral("1.0;") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        const std::int32_t handle =
            library.load(options.protocol, options.database, options.user, options.company,
                         options.parameterLine, clientVersion);
        if (handle == 0 || !window.embed(handle)) {
            std::fprintf(stderr, "zdhost: el módulo no se cargó.\n");
            library.unload();
            return 1;
        }
        int exitCode = 0;
        if (options.exitAfterLoad) {
            QApplication::processEvents();
            window.resize(window.width() + 40, window.height() + 30);
            QApplication::processEvents();
            std::printf("zdhost: módulo cargado (ventana %u, %dx%d).\n",
                        static_cast<unsigned>(handle), window.embedded()->width(),
                        window.embedded()->height());
        } else {
            exitCode = QApplication::exec();
        }
        library.unload();
        return exitCode;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zdhost: %s\n", e.what());
        return 1;
    }
}
