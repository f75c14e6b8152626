#include <algorithm>
#include <array>
#include <vector>

#include "platform/core/civil_date.h"
#include "platform/core/conversion_messages.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace zd {

namespace {
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

int toInt(std::string_view digits) {
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    return value;
}

// A character that may stand between day, month and year: '/', '-', '.' and whatever
// separates the fields of the date pattern. A ':' never does, so that a time of day is
// never read as a date.
bool isDateSeparator(char c, const std::string& pattern) {
    if (c == '/' || c == '-' || c == '.') return true;
    if (isDigit(c) || c == ':' || static_cast<unsigned char>(c) <= ' ') return false;
    return c != 'd' && c != 'M' && c != 'y' && pattern.find(c) != std::string::npos;
}

// The groups of digits a text splits into: the first three, and how many there were (0 for
// a text of another shape). Held in place: dates and times are read by the thousand.
struct Groups {
    std::array<std::string_view, 3> part;
    std::size_t count = 0;
    void add(std::string_view group) {
        if (count < part.size()) part[count] = group;
        ++count;
    }
};

// The digit groups of a text that starts and ends with a digit and separates its groups
// by exactly one date separator ("5/7/2024", "5-7-24"); none for any other shape.
Groups digitGroups(std::string_view s, const std::string& pattern) {
    Groups groups;
    std::size_t pos = 0;
    while (true) {
        const std::size_t begin = pos;
        while (pos < s.size() && isDigit(s[pos])) ++pos;
        if (pos == begin) return {};
        groups.add(s.substr(begin, pos - begin));
        if (pos == s.size()) return groups;
        if (!isDateSeparator(s[pos], pattern)) return {};
        ++pos;
    }
}

enum class DateField { Day, Month, Year };

// The order of day, month and year in the short date pattern; a field the pattern lacks
// keeps its place of the default day-month-year order after the ones it has.
std::array<DateField, 3> dateOrder(const std::string& pattern) {
    std::array<DateField, 3> order = {DateField::Day, DateField::Month, DateField::Year};
    auto position = [&pattern](DateField f) {
        return pattern.find(f == DateField::Day ? 'd' : f == DateField::Month ? 'M' : 'y');
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](DateField a, DateField b) { return position(a) < position(b); });
    return order;
}

int fullYear(std::string_view digits) {
    const int year = toInt(digits);
    if (digits.size() > 2) return year;
    return year < 50 ? 2000 + year : 1900 + year;
}

// Takes a trailing AM/PM (any case, blank before it optional) off the text.
std::optional<bool> takeMeridiem(std::string& s) {
    if (s.size() < 2) return std::nullopt;
    const std::string suffix = upperCase(s.substr(s.size() - 2));
    if (suffix != "AM" && suffix != "PM") return std::nullopt;
    s = trimRight(s.substr(0, s.size() - 2));
    return suffix == "PM";
}

bool allDigits(std::string_view s) {
    return std::all_of(s.begin(), s.end(), isDigit);
}

// Splits at ':' into groups of one or two digits; none for any other shape.
Groups clockGroups(std::string_view s) {
    Groups groups;
    while (true) {
        const std::size_t colon = s.find(':');
        const std::string_view group = s.substr(0, colon);
        if (group.empty() || group.size() > 2 || !allDigits(group)) return {};
        groups.add(group);
        if (colon == std::string_view::npos) return groups;
        s.remove_prefix(colon + 1);
    }
}

// The parts of "H:m[:s[.zzz]]"; nullopt for any other shape.
struct TimeTexts {
    std::string_view hour, minute, second, fraction;
};
std::optional<TimeTexts> timeTexts(std::string_view s) {
    TimeTexts t;
    const char decimal = formatSettings().decimalSeparator;
    const std::size_t point = std::min(s.find('.'), s.find(decimal));
    if (point != std::string_view::npos) {
        t.fraction = s.substr(point + 1);
        s = s.substr(0, point);
        if (t.fraction.empty() || t.fraction.size() > 3 || !allDigits(t.fraction))
            return std::nullopt;
    }
    const Groups groups = clockGroups(s);
    const std::size_t needed = t.fraction.empty() ? 2 : 3;
    if (groups.count < needed || groups.count > 3) return std::nullopt;
    t.hour = groups.part[0];
    t.minute = groups.part[1];
    if (groups.count == 3) t.second = groups.part[2];
    return t;
}

// Whether text[at, at + n) are all digits.
bool digitsAt(std::string_view text, std::size_t at, std::size_t n) {
    for (std::size_t i = at; i < at + n; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// The commonest forms read without splitting them into groups — a date "dd/MM/yyyy" under
// that pattern, a time "HH:mm" or "HH:mm:ss" — exactly as the general reading below reads
// them; nullopt for any other text, which that reading takes.
std::optional<DateTime> plainDate(std::string_view s, const std::string& pattern) {
    if (s.size() != 10 || pattern != "dd/MM/yyyy" || s[2] != '/' || s[5] != '/' ||
        !digitsAt(s, 0, 2) || !digitsAt(s, 3, 2) || !digitsAt(s, 6, 4))
        return std::nullopt;
    const int day = toInt(s.substr(0, 2)), month = toInt(s.substr(3, 2)),
              year = toInt(s.substr(6, 4));
    if (!civil::isValidDate(year, month, day)) return std::nullopt;
    return DateTime::fromDate(year, month, day);
}

std::optional<DateTime> plainTime(std::string_view s) {
    if ((s.size() != 5 && s.size() != 8) || s[2] != ':' || !digitsAt(s, 0, 2) ||
        !digitsAt(s, 3, 2) || (s.size() == 8 && (s[5] != ':' || !digitsAt(s, 6, 2))))
        return std::nullopt;
    const int hour = toInt(s.substr(0, 2)), minute = toInt(s.substr(3, 2)),
              second = s.size() == 8 ? toInt(s.substr(6, 2)) : 0;
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return DateTime::fromTime(hour, minute, second, 0);
}

}  // namespace

std::optional<DateTime> tryTextToDate(const std::string& text) {
    return tryTextToDate(text, formatSettings().shortDate);
}

std::optional<DateTime> tryTextToDate(const std::string& text, const std::string& pattern) {
    if (const std::optional<DateTime> plain = plainDate(text, pattern)) return plain;
    const std::string s = trim(text);
    const Groups groups = digitGroups(s, pattern);
    if (groups.count != 3) return std::nullopt;
    int day = 0, month = 0, year = 0;
    const std::array<DateField, 3> order = dateOrder(pattern);
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string_view g = groups.part[i];
        if (g.size() > (order[i] == DateField::Year ? 4u : 2u)) return std::nullopt;
        if (order[i] == DateField::Day) day = toInt(g);
        if (order[i] == DateField::Month) month = toInt(g);
        if (order[i] == DateField::Year) year = fullYear(g);
    }
    if (!civil::isValidDate(year, month, day)) return std::nullopt;
    return DateTime::fromDate(year, month, day);
}

std::optional<DateTime> tryTextToTime(const std::string& text) {
    if (const std::optional<DateTime> plain = plainTime(text)) return plain;
    std::string s = trim(text);
    const std::optional<bool> pm = takeMeridiem(s);
    const std::optional<TimeTexts> t = timeTexts(s);
    if (!t) return std::nullopt;
    int hour = toInt(t->hour);
    const int minute = toInt(t->minute), second = toInt(t->second);
    int msec = toInt(t->fraction);  // a decimal fraction: ".5" is 500 ms
    for (std::size_t i = t->fraction.size(); i < 3 && !t->fraction.empty(); ++i) msec *= 10;
    if (pm) {
        if (hour < 1 || hour > 12) return std::nullopt;
        hour = hour % 12 + (*pm ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    return DateTime::fromTime(hour, minute, second, msec);
}

std::optional<DateTime> tryTextToDateTime(const std::string& text) {
    const std::string s = trim(text);
    if (auto date = tryTextToDate(s)) return date;
    if (auto time = tryTextToTime(s)) return time;
    const std::size_t blank = s.find_first_of(" \t");
    if (blank == std::string::npos) return std::nullopt;
    const auto date = tryTextToDate(s.substr(0, blank));
    const auto time = tryTextToTime(s.substr(blank));
    if (!date || !time) return std::nullopt;
    return DateTime::combine(*date, *time);
}

DateTime textToDate(const std::string& text) {
    if (auto value = tryTextToDate(text)) return *value;
    throw Error(messages::notDate(text));
}

DateTime textToTime(const std::string& text) {
    if (auto value = tryTextToTime(text)) return *value;
    throw Error(messages::notTime(text));
}

DateTime textToDateTime(const std::string& text) {
    if (auto value = tryTextToDateTime(text)) return *value;
    throw Error(messages::notDateTime(text));
}

}  // namespace zd
