/*
 * Splits a command's arguments into a map of values and a set of switches when the object is
 * built; the lookups afterwards read only those two and never go back to argv. Callers and both
 * stores use names with their leading dashes, while the common reader is given them bare, which is
 * why names pass through bare() on the way in and out.
 */
#include "command_line.h"

#include "option_reader.h"
#include "platform/core/text.h"

namespace zdserver {

namespace {

QString bare(const std::string& option) {  // "--db" -> "db"
    return QString::fromStdString(option).mid(2);
}

}  // namespace

Options::Options(int argc, char** argv, const std::set<std::string>& valued,
                 const std::set<std::string>& switches) {
    std::vector<zdcli::KnownOption> known;
    for (const std::string& name : valued) known.push_back(zdcli::valued(bare(name)));
    for (const std::string& name : switches) known.push_back(zdcli::flag({bare(name)}));
    try {
        const zdcli::ReadOptions read(zdcli::argumentList(argc, argv), known);
        // An option that was not given gets no entry, so value() can tell "absent" from "given
        // with an empty text".
        for (const std::string& name : valued)
            if (const auto v = read.value(bare(name))) values_.emplace(name, v->toStdString());
        for (const std::string& name : switches)
            if (read.isSet(bare(name))) switches_.insert(name);
    } catch (const zdcli::UsageError& e) {
        throw UsageError(e.what());
    }
}

std::optional<std::string> Options::value(const std::string& name) const {
    const auto found = values_.find(name);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

std::string Options::required(const std::string& name) const {
    const auto v = value(name);
    // An empty value counts as missing here, although value() would return it.
    if (!v || v->empty()) throw UsageError("Falta la opción " + name);
    return *v;
}

bool Options::has(const std::string& name) const {
    return switches_.count(name) > 0;
}

std::optional<int> Options::count(const std::string& name, int max) const {
    const auto v = value(name);
    if (!v) return std::nullopt;
    const auto n = zd::tryTextToInt(*v);
    if (!n || *n < 0 || *n > max)
        throw UsageError("El valor de " + name + " ('" + *v + "') no es un número válido (0 a " +
                         std::to_string(max) + ")");
    // The range check above makes this cast lossless, since max is itself an int.
    return static_cast<int>(*n);
}

}  // namespace zdserver
