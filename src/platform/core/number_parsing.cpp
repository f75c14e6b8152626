#include <charconv>

#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace zd {

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

std::size_t skipDigits(const std::string& s, std::size_t pos) {
    while (pos < s.size() && isDigit(s[pos])) ++pos;
    return pos;
}

// Drops a leading '+', which std::from_chars does not take, and returns where the digits
// start (after a leading '-').
std::size_t takeSign(std::string& s) {
    if (s.empty() || s[0] != '+') return !s.empty() && s[0] == '-' ? 1 : 0;
    s.erase(0, 1);
    return 0;
}
}  // namespace

std::optional<std::int64_t> tryTextToInt(std::string_view text) {
    std::string s = trim(text);
    const std::size_t start = takeSign(s);
    if (s.size() == start || skipDigits(s, start) != s.size()) return std::nullopt;
    std::int64_t value = 0;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    if (result.ec != std::errc()) return std::nullopt;
    return value;
}

// Accepts [sign] digits [separator digits] [E [sign] digits], with at least one digit
// before the exponent; no thousands separators, no "INF" or "NAN".
std::optional<double> tryTextToFloat(std::string_view text) {
    std::string s = trim(text);
    const char separator = formatSettings().decimalSeparator;
    std::size_t pos = takeSign(s);
    const std::size_t integerEnd = skipDigits(s, pos);
    std::size_t mantissaDigits = integerEnd - pos;
    pos = integerEnd;
    if (pos < s.size() && (s[pos] == separator || s[pos] == '.')) {
        s[pos] = '.';
        const std::size_t fractionEnd = skipDigits(s, pos + 1);
        mantissaDigits += fractionEnd - pos - 1;
        pos = fractionEnd;
    }
    if (mantissaDigits == 0) return std::nullopt;
    if (pos < s.size() && (s[pos] == 'e' || s[pos] == 'E')) {
        ++pos;
        if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) ++pos;
        const std::size_t exponentEnd = skipDigits(s, pos);
        if (exponentEnd == pos) return std::nullopt;
        pos = exponentEnd;
    }
    if (pos != s.size()) return std::nullopt;
    double value = 0;
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    if (result.ec != std::errc() || result.ptr != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace zd
