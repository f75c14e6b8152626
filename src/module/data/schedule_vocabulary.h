#pragma once
// The words with which the schedule's coded values are shown, shared by the rules, the forms
// and the reports: a line's day of the week (DIA_SEMA "1".."7", Monday first) and the state
// of a header or a line (IND_ACTI, COD_FRAN: "A" active, "I" inactive).
#include <string>

namespace zd::module {

// "1".."7" → "Lunes".."Domingo"; "" for any other code.
std::string dayName(const std::string& code);
// 1..7 → "Lunes".."Domingo"; "" for any other day.
std::string dayName(int day);

// "A" → "Activo", "I" → "Inactivo", "" for any other code (blanks around it ignored).
std::string stateName(const std::string& code);
// The state as a grid shows and picks it: "A - Activo", "I - Inactivo"; "" for other codes.
std::string stateText(const std::string& code);
// The code of a state text, in any case and with blanks around it: "A", "I", or "".
std::string stateCode(const std::string& text);

}  // namespace zd::module
