#pragma once
// zdhost's command line: the session it hands to the module.
//
//   zdhost [--db FILE] [--company CODE] [--user USER] [--params LINE] [--exit-after-load]
//
// Defaults are those of the demo: the embedded server (protocol "sqlite") on demo.db in the
// build folder (the parent of the program's own folder), company 1, user "ADMIN", no
// parameter line. The password is empty (the embedded server asks for none).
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

// Parses the arguments (argv[0] first). On --help or a bad option it prints to standard
// output/error and ends the process, as a command-line program does.
HostOptions parseHostOptions(const QStringList& arguments, const QString& programFolder);
