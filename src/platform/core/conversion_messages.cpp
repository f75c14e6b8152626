/*
 * Builds the texts of conversion errors from the value given and a fixed Spanish ending; nothing
 * is checked or thrown here.
 */
#include "platform/core/conversion_messages.h"

namespace zd::messages {

namespace {
// Adds the closing quote and the blank, so `rest` starts with its first word. The text goes in
// unescaped, and an empty one shows as ''.
std::string quoted(std::string_view text, const char* rest) {
    return "'" + std::string(text) + "' " + rest;
}
}  // namespace

std::string notInteger(std::string_view text) {
    return quoted(text, "no es un valor entero válido");
}
std::string notNumber(std::string_view text) {
    return quoted(text, "no es un valor numérico válido");
}
std::string notDate(std::string_view text) {
    return quoted(text, "no es una fecha válida");
}
std::string notTime(std::string_view text) {
    return quoted(text, "no es una hora válida");
}
std::string notDateTime(std::string_view text) {
    return quoted(text, "no es una fecha y hora válida");
}
std::string notBoolean(std::string_view text) {
    return quoted(text, "no es un valor lógico válido");
}

// The bounds are only written out, not compared with the value.
std::string outOfRange(std::string_view value, std::int64_t min, std::int64_t max) {
    return "El valor " + std::string(value) + " está fuera del rango permitido (" +
           std::to_string(min) + " a " + std::to_string(max) + ")";
}

}  // namespace zd::messages
