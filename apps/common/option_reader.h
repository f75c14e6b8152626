#pragma once
// The one way zdhost and zdserver read their command lines: QCommandLineParser, given the
// options a program (or a zdserver command) knows.
//
//   --name value  and  --name=value   a valued option, both forms everywhere
//   --name                            a switch (it takes no value)
//
// A single dash works as two ("-db x" is "--db x"; "-h" names the one-letter option h).
// Nothing else is accepted: an unknown option, a missing value, a value given to a switch, an
// option given twice or a word that is no option throws UsageError with a Spanish message
// naming the option as it was typed, e.g. "Opción desconocida: --bogus". The caller prints it
// with its usage text and ends with exit code 2.
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zdcli {

// A command line the program cannot run. what() is the Spanish message (UTF-8).
class UsageError : public std::runtime_error {
public:
    explicit UsageError(const QString& message);
};

struct KnownOption {
    QStringList names;  // without dashes, the long name first: {"help", "h"}
    bool valued = false;
};

inline KnownOption valued(const QString& name) {
    return {{name}, true};
}
inline KnownOption flag(std::initializer_list<QString> names) {
    return {names, false};
}

class ReadOptions {
public:
    // arguments[0] is the program or the command word; the options follow it.
    ReadOptions(const QStringList& arguments, const std::vector<KnownOption>& known);

    // The value of a valued option, by any of its names; nullopt when it was not given.
    std::optional<QString> value(const QString& name) const;
    // Whether an option (a switch or a valued one) was given.
    bool isSet(const QString& name) const;

private:
    struct Given {
        QStringList names;
        std::optional<QString> value;  // a valued option's value
    };
    std::vector<Given> given_;
};

// argv as Qt reads it (the local 8-bit encoding, UTF-8 on Debian).
QStringList argumentList(int argc, char** argv);

}  // namespace zdcli
