/*
 * Turns the words of the command line into the action to take and the session options, and holds
 * the texts and the default path that go with them. One table of valued options is used twice: to
 * tell ReadOptions what it may accept, and to copy what it found into HostOptions. A refused line
 * becomes an action with an error text, so callers look at the action instead of catching
 * UsageError. The protocol has no option of its own; it follows from the final database value.
 */
#include "host_options.h"

#include <QDir>
#include <QStandardPaths>

#include <array>
#include <vector>

#include "option_reader.h"

namespace {

struct ValuedOption {
    const char* name;
    QString HostOptions::*field;
};

// Drives both loops of parseHostCommandLine. A new valued option needs a row here and a QString
// field in HostOptions; the usage and help texts are kept by hand.
const std::array<ValuedOption, 4> valuedOptions{{
    {"db", &HostOptions::database},
    {"company", &HostOptions::company},
    {"user", &HostOptions::user},
    {"params", &HostOptions::parameterLine},
}};

}  // namespace

HostCommandLine parseHostCommandLine(const QStringList& arguments, const QString& defaultDatabase) {
    HostCommandLine result;
    result.options.database = defaultDatabase;
    std::vector<zdcli::KnownOption> known = {zdcli::flag({"help", "h"}),
                                             zdcli::flag({"version", "v"}),
                                             zdcli::flag({"exit-after-load"})};
    for (const ValuedOption& option : valuedOptions)
        known.push_back(zdcli::valued(QLatin1String(option.name)));
    try {
        const zdcli::ReadOptions read(arguments, known);
        // Help wins when both are given. The whole line has been read by now, so a usage error
        // beats either.
        if (read.isSet(QStringLiteral("help"))) {
            result.action = HostCommandLine::Action::Help;
        } else if (read.isSet(QStringLiteral("version"))) {
            result.action = HostCommandLine::Action::Version;
        }
        // Only options that were given are copied; the others keep their defaults.
        for (const ValuedOption& option : valuedOptions)
            if (const auto value = read.value(QLatin1String(option.name)))
                result.options.*option.field = *value;
        result.options.exitAfterLoad = read.isSet(QStringLiteral("exit-after-load"));
    } catch (const zdcli::UsageError& e) {
        // ReadOptions throws from its constructor, before an option is copied, so the options
        // still hold their defaults here.
        result.action = HostCommandLine::Action::UsageError;
        result.error = QString::fromUtf8(e.what());
        return result;
    }
    // Comes after the loop so that it judges the database in force, typed or default.
    if (isServerDatabase(result.options.database))
        result.options.protocol = QStringLiteral("PostgreSQL");
    return result;
}

bool isServerDatabase(const QString& database) {
    // Blanks are trimmed for the test only; the stored value keeps them.
    const QString text = database.trimmed();
    return text.startsWith(QStringLiteral("postgresql://"), Qt::CaseInsensitive) ||
           text.startsWith(QStringLiteral("postgres://"), Qt::CaseInsensitive);
}

QString hostUsageLine() {
    return QStringLiteral(
        "Uso: zdhost [--db ARCHIVO] [--company CÓDIGO] [--user USUARIO] [--params LÍNEA] "
        "[--exit-after-load] | --help | --version");
}

QString hostHelpText(const QString& defaultDatabase) {
    // The user's own folder as "~", as a user writes it (and the same in every manual page).
    const QString home = QDir::homePath() + QLatin1Char('/');
    // home ends in a slash, so /home/u/ does not match /home/u2/x.db, while /home/u/a/x.db is
    // shown as ~/a/x.db.
    const QString shownDefault = defaultDatabase.startsWith(home)
                                     ? QStringLiteral("~/") + defaultDatabase.mid(home.size())
                                     : defaultDatabase;
    return hostUsageLine() +
           QStringLiteral(
               "\n\nPrograma anfitrión del módulo Horario de Docentes (libRIzIrada.so): abre el "
               "módulo sobre una base de datos.\n\n"
               "Opciones:\n"
               "  --db ARCHIVO         base de datos SQLite, debe existir (créela con zdserver "
               "init)\n"
               "                       [%1];\n"
               "                       o URI postgresql://… de una base PostgreSQL (--user es\n"
               "                       el rol; la contraseña, en ~/.pgpass o PGPASSWORD)\n"
               "  --company CÓDIGO     código de la empresa [1]\n"
               "  --user USUARIO       código del usuario [ADMIN]\n"
               "  --params LÍNEA       línea de parámetros (un elemento entre comillas que "
               "empieza\n"
               "                       por AND filtra los encabezados)\n"
               "  --exit-after-load    carga el módulo, lo incrusta, lo descarga y termina\n"
               "  -h, --help           muestra esta ayuda\n"
               "  -v, --version        muestra la versión\n"
               "\n"
               "Una opción con valor se escribe --opción VALOR o --opción=VALOR.\n"
               "Códigos de salida: 0 el módulo se cargó y se cerró, 1 el módulo no se cargó,\n"
               "2 la línea de órdenes no es válida o la base de datos no existe.\n")
               .arg(shownDefault);
}

QString userDatabasePath() {
    // Only the path is built; neither the folder nor the file is created.
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(dataHome).absoluteFilePath(QStringLiteral("horario-docentes/horario.db"));
}
