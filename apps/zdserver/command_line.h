#pragma once
// Options of a zdserver command: "--name value" (or "--name=value") pairs and "--flag"
// switches, read by the programs' common reader (option_reader.h) against the options the
// command knows. Errors are UsageError with Spanish messages: the caller answers them with
// the usage text and exit code 2.
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/core/error.h"

namespace zdserver {

// A command line the program cannot run: unknown, repeated or missing option, bad value.
class UsageError : public zd::Error {
public:
    using zd::Error::Error;
};

class Options {
public:
    // argv[0] is the command word; the options follow it.
    Options(int argc, char** argv, const std::set<std::string>& valued,
            const std::set<std::string>& switches);

    std::optional<std::string> value(const std::string& name) const;
    std::string required(const std::string& name) const;  // "Falta la opción --name"
    bool has(const std::string& name) const;
    // A whole number in 0..max, "El valor de --name ('x') no es un número válido" otherwise.
    std::optional<int> count(const std::string& name, int max) const;

private:
    std::map<std::string, std::string> values_;
    std::set<std::string> switches_;
};

}  // namespace zdserver
