#pragma once
// The Spanish messages of failed conversions, worded in one place. Each takes the text
// that failed as it was given (or the value written as text).
#include <cstdint>
#include <string>
#include <string_view>

namespace zd::messages {

std::string notInteger(std::string_view text);   // "'<text>' no es un valor entero válido"
std::string notNumber(std::string_view text);    // "... no es un valor numérico válido"
std::string notDate(std::string_view text);      // "... no es una fecha válida"
std::string notTime(std::string_view text);      // "... no es una hora válida"
std::string notDateTime(std::string_view text);  // "... no es una fecha y hora válida"
std::string notBoolean(std::string_view text);   // "... no es un valor lógico válido"
// "El valor <value> está fuera del rango permitido (<min> a <max>)"
std::string outOfRange(std::string_view value, std::int64_t min, std::int64_t max);

}  // namespace zd::messages
