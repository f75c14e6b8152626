/*
 * Sorts a command's arguments, in one pass, into a map of options with values and a set of
 * switches, refusing any word the caller did not list. Nothing changes after construction: the
 * lookups only read the two containers, and required and count both go through value.
 */
#include "command_line.h"

#include "platform/core/text.h"

namespace zdserver {

Options::Options(int argc, char** argv, const std::set<std::string>& valued,
                 const std::set<std::string>& switches) {
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if (valued.count(word)) {
            if (i + 1 >= argc) throw UsageError("Falta el valor de la opción " + word);
            // The next word is taken as the value whatever it looks like, so "--db --demo" stores
            // "--demo" under --db. emplace keeps the first value and reports false on a repeat.
            if (!values_.emplace(word, argv[++i]).second)
                throw UsageError("La opción " + word + " está repetida");
        } else if (switches.count(word)) {
            switches_.insert(word);
        } else {
            throw UsageError("Opción desconocida: " + word);
        }
    }
}

std::optional<std::string> Options::value(const std::string& name) const {
    const auto found = values_.find(name);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

std::string Options::required(const std::string& name) const {
    const auto v = value(name);
    // An option given with an empty value counts as missing.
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
    // The cast cannot overflow: the number is already known to lie in 0..max, and max is an int.
    return static_cast<int>(*n);
}

}  // namespace zdserver
