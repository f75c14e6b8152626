// zdhost: loads the module library from its own folder, hands it the session, embeds its
// main form and unloads it at exit. See host_options.h for the command line, which is read
// before the window system starts: help, version and usage errors need no display.
#include <cstdio>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>

#include "host_options.h"
#include "host_window.h"
#include "module_library.h"
#include "option_reader.h"
#include "window_place.h"
#include "zd_version.h"

namespace {

// Exit code of the command line's own answers; -1 when the program goes on to run.
int answerCommandLine(const HostCommandLine& commandLine, const QString& defaultDatabase) {
    switch (commandLine.action) {
        case HostCommandLine::Action::Help:
            std::fputs(qPrintable(hostHelpText(defaultDatabase)), stdout);
            return 0;
        case HostCommandLine::Action::Version:
            std::printf("zdhost (Horario de Docentes) %s\n", ZD_VERSION);
            return 0;
        case HostCommandLine::Action::UsageError:
            // Usage errors go to stderr, which leaves stdout to the answers that were asked for.
            std::fprintf(stderr, "zdhost: %s\n%s\n", qPrintable(commandLine.error),
                         qPrintable(hostUsageLine()));
            return 2;
        case HostCommandLine::Action::Run:
            break;
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    const QString defaultDatabase = userDatabasePath();
    const HostCommandLine commandLine =
        parseHostCommandLine(zdcli::argumentList(argc, argv), defaultDatabase);
    // 0 is an exit code too (help, version), so the test is >= 0 and only -1 goes on to run.
    if (const int answered = answerCommandLine(commandLine, defaultDatabase); answered >= 0)
        return answered;
    const HostOptions& options = commandLine.options;

    QApplication app(argc, argv);
    // A PostgreSQL URI names no file, so only file databases are checked, and this happens before
    // the module is loaded.
    if (!isServerDatabase(options.database) && !QFileInfo::exists(options.database)) {
        const QFileInfo file(options.database);
        QString message =
            QStringLiteral("no existe la base de datos %1. Créela con:\n").arg(options.database);
        // The mkdir line is added only when the folder is missing as well: for /a/b/x.db without
        // /a/b the advice starts with mkdir -p /a/b.
        if (!file.dir().exists())
            message += QStringLiteral("  mkdir -p %1\n").arg(file.absolutePath());
        message += QStringLiteral("  zdserver init --db %1 --demo").arg(options.database);
        std::fprintf(stderr, "zdhost: %s\n", qPrintable(message));
        // Started from the desktop menu nobody reads standard error.
        if (!options.exitAfterLoad)
            QMessageBox::critical(nullptr, QStringLiteral("Horario de Docentes"),
                                  message.front().toUpper() + message.mid(1));
        return 2;
    }
    try {
        // Declared before the window, which keeps a reference to it, so that it is destroyed after
        // the window.
        ModuleLibrary library;
        HostWindow window(library);
        // Comes before show(), so that the frame opens at its place instead of moving there.
        rememberFramePlace(window, options.user);
        window.show();
        // Version and date travel as one text, separated by a semicolon.
        const QString clientVersion = QStringLiteral(ZD_VERSION ";") +
                                      QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
        const std::int32_t handle =
            library.load(options.protocol, options.database, options.user, options.company,
                         options.parameterLine, clientVersion);
        // embed() is tried only with a nonzero handle. Both failures end here, so unload() also
        // covers a module that loaded but whose form could not be embedded.
        if (handle == 0 || !window.embed(handle)) {
            std::fprintf(stderr, "zdhost: el módulo no se cargó.\n");
            library.unload();
            return 1;
        }
        int exitCode = 0;
        if (options.exitAfterLoad) {
            // exec() is not called in this mode, so pending events are delivered by hand before
            // and after the resize. A frame of 1280 × 880 grows to 1320 × 910, and the change
            // reaches the module through HostWindow's event filter.
            QApplication::processEvents();
            window.resize(window.width() + 40, window.height() + 30);
            QApplication::processEvents();
            std::printf("zdhost: módulo cargado (ventana %u, %dx%d).\n",
                        static_cast<unsigned>(handle), window.embedded()->width(),
                        window.embedded()->height());
        } else {
            exitCode = QApplication::exec();
        }
        // The module is unloaded while the window still exists; leaving the block then destroys
        // the window and after it the library object.
        library.unload();
        return exitCode;
    } catch (const std::exception& e) {
        // A library or entry point that is missing makes the ModuleLibrary constructor throw,
        // which ends here with the same exit code as a failed load.
        std::fprintf(stderr, "zdhost: %s\n", e.what());
        return 1;
    }
}
