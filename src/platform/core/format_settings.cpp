/*
 * Turns dates, times and amounts into text according to one shared set of format settings.
 * formatDateTime breaks the value into parts once and walks the pattern, replacing letters through
 * formatToken; the date and time functions call it with the configured patterns. formatCurrency
 * does its own rounding and grouping. A change to the settings affects the calls that follow.
 */
#include "platform/core/format_settings.h"

#include <charconv>
#include <cmath>

#include "platform/core/text.h"

namespace zd {

namespace {
std::string padded(int value, int width) {
    std::string digits = std::to_string(value);
    // Pads only: a number wider than the width is kept whole.
    if (static_cast<int>(digits.size()) < width)
        digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
    return digits;
}

bool startsWith(const std::string& s, std::size_t pos, std::string_view token) {
    // compare throws if pos lies past the end of s; the loop in formatDateTime keeps it inside the
    // pattern.
    return s.compare(pos, token.size(), token) == 0;
}

// The pattern letters, longest first so that "dd" wins over "d".
constexpr std::string_view kTokens[] = {"AM/PM", "yyyy", "zzz", "yy", "dd", "MM", "HH", "hh", "mm",
                                        "ss",    "d",    "M",   "H",  "h",  "m",  "s",  "z"};

std::string formatToken(std::string_view token, const DateTime::Parts& p, bool twelveHour) {
    // Hours 0 and 12 both show as 12, and 13 shows as 1.
    const int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
    const int hourShown = twelveHour ? hour12 : p.hour;
    if (token == "AM/PM") return p.hour < 12 ? "AM" : "PM";
    if (token == "yyyy") return padded(p.year, 4);
    if (token == "yy") return padded(p.year % 100, 2);
    if (token == "dd") return padded(p.day, 2);
    if (token == "d") return std::to_string(p.day);
    if (token == "MM") return padded(p.month, 2);
    if (token == "M") return std::to_string(p.month);
    if (token == "HH") return padded(p.hour, 2);
    if (token == "H") return std::to_string(p.hour);
    // The lower-case hour follows the twelve-hour choice, whereas HH and H above stay on 24 hours
    // even beside AM/PM.
    if (token == "hh") return padded(hourShown, 2);
    if (token == "h") return std::to_string(hourShown);
    if (token == "mm") return padded(p.minute, 2);
    if (token == "m") return std::to_string(p.minute);
    if (token == "ss") return padded(p.second, 2);
    if (token == "s") return std::to_string(p.second);
    if (token == "zzz") return padded(p.msec, 3);
    return std::to_string(p.msec);  // "z"
}

// Digits of a non-negative whole amount grouped in thousands.
std::string groupThousands(const std::string& digits, char separator) {
    std::string grouped;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in wherever the digits left are a multiple of three, except at the
        // start: 1234567 gets one before the 2 and one before the 5.
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += separator;
        grouped += digits[i];
    }
    return grouped;
}
}  // namespace

FormatSettings& formatSettings() {
    // Created on the first call and returned by reference, so callers read and change the same
    // object.
    static FormatSettings settings;
    return settings;
}

std::string formatDateTime(const std::string& pattern, DateTime value) {
    const DateTime::Parts parts = value.parts();
    // Decided for the whole pattern in advance, because the hour usually stands before the AM/PM
    // that changes it.
    const bool twelveHour = pattern.find("AM/PM") != std::string::npos;
    std::string text;
    for (std::size_t pos = 0; pos < pattern.size();) {
        bool matched = false;
        for (std::string_view token : kTokens) {
            if (startsWith(pattern, pos, token)) {
                text += formatToken(token, parts, twelveHour);
                pos += token.size();
                matched = true;
                break;
            }
        }
        // Anything that is not a pattern letter is copied as it is. There is no escape, so a d or
        // m inside literal words is replaced too.
        if (!matched) text += pattern[pos++];
    }
    return text;
}

std::string dateToText(DateTime value) {
    return formatDateTime(formatSettings().shortDate, value);
}

std::string timeToText(DateTime value) {
    return formatDateTime(formatSettings().longTime, value);
}

std::string dateTimeToText(DateTime value) {
    // The test uses the rounded parts, not the raw fraction: 23:59:59.9996 counts as the next
    // midnight and is shown as that day's date alone.
    const DateTime::Parts p = value.parts();
    const bool hasTime = p.hour != 0 || p.minute != 0 || p.second != 0 || p.msec != 0;
    return hasTime ? dateToText(value) + " " + timeToText(value) : dateToText(value);
}

std::string formatCurrency(double value) {
    const FormatSettings& settings = formatSettings();
    // Must come first: the slicing below relies on a point and two decimals, which NaN and
    // infinity do not have.
    if (!std::isfinite(value)) return floatToText(value);
    char buffer[400];  // the largest double has 309 integer digits
    const char* end =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, 2)
            .ptr;
    // Drops the last three characters, the point and two decimals: 1234.50 leaves 1234.
    const std::string whole(buffer, static_cast<std::size_t>(end - buffer - 3));
    const std::string cents(end - 2, end);
    // Decided on the rounded digits, so -0.004 is shown as zero without a minus sign.
    const bool negative = value < 0 && (whole != "0" || cents != "00");
    return (negative ? "-" : "") + settings.currencySymbol +
           groupThousands(whole, settings.thousandSeparator) + settings.decimalSeparator + cents;
}

}  // namespace zd
