/*
 * Translates between codes and shown texts with one seven-entry table and two state letters.
 * stateText builds on stateName, and stateCode turns its result back into the letter. Unknown
 * input gives an empty string, not an error.
 */
#include "module/data/schedule_vocabulary.h"

#include <array>

#include "platform/core/text.h"

namespace zd::module {
namespace {

constexpr std::array<const char*, 7> kDayNames = {"Lunes",   "Martes", "Miercoles", "Jueves",
                                                  "Viernes", "Sabado", "Domingo"};

}  // namespace

// The size test runs first, so "" never reaches code[0] and "12" is refused; "3" reads index 2,
// "Miercoles".
std::string dayName(const std::string& code) {
    if (code.size() == 1 && code[0] >= '1' && code[0] <= '7') return kDayNames[code[0] - '1'];
    return {};
}

std::string dayName(int day) {
    return day >= 1 && day <= 7 ? kDayNames[day - 1] : std::string();
}

// Case matters here, unlike in stateCode: " A " gives "Activo", "a" gives "".
std::string stateName(const std::string& code) {
    const std::string state = trim(code);
    return state == "A" ? "Activo" : state == "I" ? "Inactivo" : "";
}

std::string stateText(const std::string& code) {
    const std::string name = stateName(code);
    return name.empty() ? name : trim(code) + " - " + name;
}

std::string stateCode(const std::string& text) {
    if (text == "A - Activo") return "A";  // the list's own texts, without folding them
    if (text == "I - Inactivo") return "I";
    const std::string entered = upperCase(trim(text));
    if (entered == "A - ACTIVO") return "A";
    if (entered == "I - INACTIVO") return "I";
    return {};
}

}  // namespace zd::module
