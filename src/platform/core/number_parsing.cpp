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

// Removes the thousands separators of a whole part grouped as money is shown ("2.323.200"
// under Spanish settings, "1,234" under the defaults): one to three digits, then groups of
// exactly three. A text not grouped so is returned as it is, so that '.' still reads as a
// decimal point ("1.5") where it is also the thousands separator.
std::string ungrouped(const std::string& s, std::size_t start, char group) {
    std::size_t end = start;
    while (end < s.size() && (isDigit(s[end]) || s[end] == group)) ++end;
    const std::string whole = s.substr(start, end - start);
    if (whole.find(group) == std::string::npos) return s;
    std::size_t run = 0;
    bool first = true;
    for (char c : whole) {
        if (c != group) {
            ++run;
            continue;
        }
        if (run == 0 || run > 3 || (!first && run != 3)) return s;
        first = false;
        run = 0;
    }
    if (run != 3) return s;
    std::string digits;
    for (char c : whole)
        if (c != group) digits += c;
    return s.substr(0, start) + digits + s.substr(end);
}

// The currency symbol right after the sign, as money is shown ("-$1,234.50"), is dropped.
void dropCurrencySymbol(std::string& s, std::size_t start, const std::string& symbol) {
    if (!symbol.empty() && s.compare(start, symbol.size(), symbol) == 0)
        s.erase(start, symbol.size());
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

// Accepts [sign] [currency symbol] digits [separator digits] [E [sign] digits], with at
// least one digit before the exponent and the whole part optionally grouped in thousands;
// no "INF" or "NAN".
std::optional<double> tryTextToFloat(std::string_view text) {
    const FormatSettings& settings = formatSettings();
    std::string s = trim(text);
    const char separator = settings.decimalSeparator;
    std::size_t pos = takeSign(s);
    dropCurrencySymbol(s, pos, settings.currencySymbol);
    if (settings.thousandSeparator != separator) s = ungrouped(s, pos, settings.thousandSeparator);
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
