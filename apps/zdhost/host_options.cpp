/*
 * Turns the program's words into a session record, or into a request for help, version or a usage
 * error. The parser walks the words once from left to right, looks valued options up in a table
 * and writes straight into the matching field, so a later repeat overrides an earlier one. The
 * protocol is derived from the final database value after the walk. The other functions supply the
 * help texts and the default database path that the caller passes in.
 */
#include "host_options.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <array>

namespace {

struct ValuedOption {
    const char* name;
    QString HostOptions::*field;
};

// A row ties an option to the field it fills through a pointer to member, so a new text option
// needs a row here and no new branch in the parser.
const std::array<ValuedOption, 4> valuedOptions{{
    {"--db", &HostOptions::database},
    {"--company", &HostOptions::company},
    {"--user", &HostOptions::user},
    {"--params", &HostOptions::parameterLine},
}};

HostCommandLine usageError(const QString& message) {
    HostCommandLine result;
    result.action = HostCommandLine::Action::UsageError;
    result.error = message;
    return result;
}

}  // namespace

HostCommandLine parseHostCommandLine(const QStringList& arguments, const QString& defaultDatabase) {
    HostCommandLine result;
    result.options.database = defaultDatabase;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& word = arguments[i];
        // Help and version end the walk at once, so later words go unchecked, while a bad word
        // before them has already returned its error.
        if (word == QLatin1String("--help") || word == QLatin1String("-h")) {
            result.action = HostCommandLine::Action::Help;
            return result;
        }
        if (word == QLatin1String("--version") || word == QLatin1String("-v")) {
            result.action = HostCommandLine::Action::Version;
            return result;
        }
        if (word == QLatin1String("--exit-after-load")) {
            result.options.exitAfterLoad = true;
            continue;
        }
        // Only the first "=" splits the word: "--params=a=b" gives the name "--params" and the
        // value "a=b".
        const qsizetype equals = word.indexOf(QLatin1Char('='));
        const QString name = equals < 0 ? word : word.left(equals);
        const auto option =
            std::find_if(valuedOptions.begin(), valuedOptions.end(),
                         [&](const ValuedOption& o) { return name == QLatin1String(o.name); });
        // A flag with a value attached, such as "--exit-after-load=1", misses the whole-word test
        // above and ends here as an unknown option.
        if (option == valuedOptions.end())
            return usageError(name.startsWith(QLatin1Char('-'))
                                  ? QStringLiteral("opción desconocida: %1").arg(name)
                                  : QStringLiteral("argumento inesperado: %1").arg(word));
        if (equals >= 0) {
            result.options.*option->field = word.mid(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // The next word is taken as it stands, even with a leading dash: "--user --help" sets
            // the user to "--help".
            result.options.*option->field = arguments[++i];
        } else {
            return usageError(QStringLiteral("falta el valor de la opción %1").arg(name));
        }
    }
    // Done after the loop because --db may stand anywhere or keep its default.
    if (isServerDatabase(result.options.database))
        result.options.protocol = QStringLiteral("PostgreSQL");
    return result;
}

bool isServerDatabase(const QString& database) {
    // Blanks and letter case are ignored for this test only; the stored database text stays as
    // given.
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
    // arg() binds tighter than the +, so it fills the %1 of this text before the usage line is
    // joined.
    return hostUsageLine() + QStringLiteral(
                                 "\n\nPrograma anfitrión del módulo Horario de Docentes "
                                 "(libRIzIrada.so): abre el módulo sobre una base de datos.\n\n"
                                 "Opciones:\n"
                                 "  --db ARCHIVO         base de datos SQLite, debe existir "
                                 "(créela con zdserver init)\n"
                                 "                       [%1];\n"
                                 "                       o URI postgresql://… de una base "
                                 "PostgreSQL (--user es\n"
                                 "                       el rol; la contraseña, en ~/.pgpass "
                                 "o PGPASSWORD)\n"
                                 "  --company CÓDIGO     código de la empresa [1]\n"
                                 "  --user USUARIO       código del usuario [ADMIN]\n"
                                 "  --params LÍNEA       línea de parámetros (un elemento entre "
                                 "comillas que empieza\n"
                                 "                       por AND filtra los encabezados)\n"
                                 "  --exit-after-load    carga el módulo, lo incrusta, lo "
                                 "descarga y termina\n"
                                 "  -h, --help           muestra esta ayuda\n"
                                 "  -v, --version        muestra la versión\n")
                                 .arg(defaultDatabase);
}

QString userDatabasePath() {
    const QString dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(dataHome).absoluteFilePath(QStringLiteral("horario-docentes/horario.db"));
}
