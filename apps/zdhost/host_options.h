#pragma once
// zdhost's command line: the session it hands to the module.
//
//   zdhost [--db FILE] [--company CODE] [--user USER] [--params LINE] [--exit-after-load]
//   zdhost --help | --version
//
// Parsed before any window system is touched, so that help, version and usage errors work
// without a display. Valued options take their value as the next word or after "=".
//
// Defaults: the embedded server (protocol "sqlite") on the user's database
// ($XDG_DATA_HOME/horario-docentes/horario.db, usually ~/.local/share/...), company 1, user
// "ADMIN", no parameter line. The password is empty (the embedded server asks for none).
// A "postgresql://" (or "postgres://") URI as --db selects the PostgreSQL server (protocol
// "PostgreSQL"): --user is then the database role; its password is never taken on the
// command line, libpq finds it in ~/.pgpass or PGPASSWORD.
#include <QString>
#include <QStringList>

struct HostOptions {
    QString protocol = QStringLiteral("sqlite");
    QString database;
    QString company = QStringLiteral("1");
    QString user = QStringLiteral("ADMIN");
    QString parameterLine;
    // Load, embed, resize once, unload and end (exit code 0 when the module loaded): for
    // checks and scripts without a person at the screen.
    bool exitAfterLoad = false;
};

struct HostCommandLine {
    enum class Action { Run, Help, Version, UsageError };
    Action action = Action::Run;
    HostOptions options;
    QString error;  // Spanish, for UsageError
};

// arguments[0] is the program; defaultDatabase is the --db default.
HostCommandLine parseHostCommandLine(const QStringList& arguments, const QString& defaultDatabase);

QString hostUsageLine();                               // "Uso: zdhost [--db ARCHIVO] ..."
QString hostHelpText(const QString& defaultDatabase);  // usage line and every option
QString userDatabasePath();                            // the --db default
// Whether a --db value names a PostgreSQL database rather than a file.
bool isServerDatabase(const QString& database);
