#include "option_reader.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QRegularExpression>

#include <algorithm>

namespace zdcli {
namespace {

// An option as the user wrote it (dashes kept, value cut off), found by its bare name.
QString asTyped(const QString& name, const QStringList& arguments) {
    static const QRegularExpression option(QStringLiteral("^(--?([^=]+))(=.*)?$"));
    for (qsizetype i = 1; i < arguments.size() && arguments[i] != QLatin1String("--"); ++i) {
        const QRegularExpressionMatch match = option.match(arguments[i]);
        if (match.hasMatch() && match.captured(2) == name) return match.captured(1);
    }
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

// The shown form of an option: "--db", or "-h" for a one-letter name.
QString shown(const QString& name) {
    return (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
}

const KnownOption* findKnown(const std::vector<KnownOption>& known, const QString& name) {
    const auto found = std::find_if(known.begin(), known.end(), [&](const KnownOption& entry) {
        return entry.names.contains(name);
    });
    return found == known.end() ? nullptr : &*found;
}

// The Spanish message for a command line the parser refused. QCommandLineParser names the
// unknown options itself; its other refusals (a missing value, a value after a switch) name
// the option between quotes in an English text, and which one it is follows from that option.
QString refusal(const QCommandLineParser& parser, const QStringList& arguments,
                const std::vector<KnownOption>& known) {
    if (const QStringList unknown = parser.unknownOptionNames(); !unknown.isEmpty())
        return QStringLiteral("Opción desconocida: %1").arg(asTyped(unknown.front(), arguments));
    static const QRegularExpression quoted(QStringLiteral("'-*([^']+)'"));
    const QString name = quoted.match(parser.errorText()).captured(1);
    if (const KnownOption* entry = findKnown(known, name)) {
        const QString option = asTyped(name, arguments);
        return entry->valued ? QStringLiteral("Falta el valor de la opción %1").arg(option)
                             : QStringLiteral("La opción %1 no lleva valor").arg(option);
    }
    return QStringLiteral("Línea de órdenes no válida (%1)").arg(parser.errorText());
}

}  // namespace

UsageError::UsageError(const QString& message) : std::runtime_error(message.toStdString()) {}

ReadOptions::ReadOptions(const QStringList& arguments, const std::vector<KnownOption>& known) {
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    for (const KnownOption& entry : known) {
        QCommandLineOption option(entry.names);
        if (entry.valued) option.setValueName(QStringLiteral("valor"));
        parser.addOption(option);
    }
    if (!parser.parse(arguments)) throw UsageError(refusal(parser, arguments, known));
    if (const QStringList words = parser.positionalArguments(); !words.isEmpty())
        throw UsageError(QStringLiteral("Argumento inesperado: %1").arg(words.front()));

    const QStringList found = parser.optionNames();  // every occurrence, as named
    for (const KnownOption& entry : known) {
        const auto times = std::count_if(found.begin(), found.end(), [&](const QString& name) {
            return entry.names.contains(name);
        });
        if (times == 0) continue;
        if (times > 1)
            throw UsageError(
                QStringLiteral("La opción %1 está repetida").arg(shown(entry.names.front())));
        Given given{entry.names, std::nullopt};
        if (entry.valued) given.value = parser.value(entry.names.front());
        given_.push_back(std::move(given));
    }
}

std::optional<QString> ReadOptions::value(const QString& name) const {
    for (const Given& given : given_)
        if (given.names.contains(name)) return given.value;
    return std::nullopt;
}

bool ReadOptions::isSet(const QString& name) const {
    return std::any_of(given_.begin(), given_.end(),
                       [&](const Given& given) { return given.names.contains(name); });
}

QStringList argumentList(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

}  // namespace zdcli
