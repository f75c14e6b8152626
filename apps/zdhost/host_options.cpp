#include "host_options.h"

#include <QCommandLineParser>
#include <QDir>

HostOptions parseHostOptions(const QStringList& arguments, const QString& programFolder) {
    HostOptions options;
    options.database = QDir(programFolder).absoluteFilePath(QStringLiteral("../demo.db"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Programa anfitrión del módulo Horario de Docentes (libRIzIrada.so)."));
    parser.addHelpOption();
    const QCommandLineOption db(QStringLiteral("db"),
                                QStringLiteral("Archivo de base de datos SQLite (debe existir)."),
                                QStringLiteral("archivo"), options.database);
    const QCommandLineOption company(QStringLiteral("company"),
                                     QStringLiteral("Código de la empresa."),
                                     QStringLiteral("código"), options.company);
    const QCommandLineOption user(QStringLiteral("user"), QStringLiteral("Código del usuario."),
                                  QStringLiteral("usuario"), options.user);
    const QCommandLineOption params(
        QStringLiteral("params"),
        QStringLiteral("Línea de parámetros (un elemento entre comillas que empieza por AND "
                       "filtra los encabezados)."),
        QStringLiteral("línea"));
    const QCommandLineOption exitAfterLoad(
        QStringLiteral("exit-after-load"),
        QStringLiteral("Carga el módulo, lo incrusta, lo descarga y termina."));
    parser.addOptions({db, company, user, params, exitAfterLoad});
    parser.process(arguments);

    options.database = parser.value(db);
    options.company = parser.value(company);
    options.user = parser.value(user);
    options.parameterLine = parser.value(params);
    options.exitAfterLoad = parser.isSet(exitAfterLoad);
    return options;
}
