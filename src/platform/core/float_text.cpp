/*
 * Writes numbers and texts for display and for SQL. Both float functions share generalFloat and
 * differ in the decimal mark: floatToText takes it from the format settings, while sqlNumber fixes
 * it as a point and refuses values that are not finite.
 */
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace zd {

namespace {
constexpr int kSignificantDigits = 15;

// The general form: the 15 significant digits without trailing zeros, in positional
// notation for decimal exponents -5 < e < 15, else as d[.ddd]E[-]x. Independent of the
// C locale.
std::string generalFloat(double value, char decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
    // Negative zero compares equal to 0 as well, so it never shows a minus sign.
    if (value == 0) return "0";

    char buffer[40];
    // One digit before the point and 14 after it make the 15. The sign is left out here and put
    // back below, so the digit positions are the same for negative values.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = scientific.find('e');
    std::string digits = std::string(1, scientific[0]) + std::string(scientific.substr(2, e - 2));
    // The exponent is read after rounding, so a carry is already in it: 999999999999999.9 becomes
    // 1 with exponent 15 and is written 1E15.
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string text = value < 0 ? "-" : "";
    if (exponent <= -5 || exponent >= kSignificantDigits) {
        text += digits[0];
        if (digits.size() > 1) text += decimalSeparator + digits.substr(1);
        text += 'E' + std::to_string(exponent);
    } else if (exponent < 0) {
        text += "0";
        text += decimalSeparator;
        // For 0.0025 the digits are 25 and the exponent -3, so two zeros go between the mark and
        // the digits.
        text += std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto integerDigits = static_cast<std::size_t>(exponent + 1);
        if (digits.size() <= integerDigits) {
            // Restores the zeros stripped above: 1500 has digits 15 and exponent 3, so it needs
            // four integer digits and gets two zeros.
            text += digits + std::string(integerDigits - digits.size(), '0');
        } else {
            text += digits.substr(0, integerDigits);
            text += decimalSeparator + digits.substr(integerDigits);
        }
    }
    return text;
}
}  // namespace

std::string floatToText(double value) {
    return generalFloat(value, formatSettings().decimalSeparator);
}

std::string sqlNumber(double value) {
    if (!std::isfinite(value))
        throw Error("El número " + generalFloat(value, '.') +
                    " no puede escribirse en una consulta");
    return generalFloat(value, '.');
}

std::string sqlNumber(std::int64_t value) {
    return std::to_string(value);
}

std::string sqlQuoted(std::string_view text) {
    std::string quoted = "'";
    for (char c : text) {
        // Doubling keeps a quote inside the literal: D'Or becomes 'D''Or'. An empty text gives ''.
        if (c == '\'') quoted += '\'';
        quoted += c;
    }
    return quoted + "'";
}

}  // namespace zd
