#pragma once
// Process-wide format settings: they shape what the user sees and types. Numbers written
// into SQL texts never use them (see sqlNumber in text.h).
//
// Patterns: d dd M MM yy yyyy (date), H HH h hh m mm s ss z zzz AM/PM (time); any other
// character is copied as is. "h"/"hh" are 12-hour clock hours when "AM/PM" is present.
#include <optional>
#include <string>

#include "platform/core/datetime.h"

namespace zd {

struct FormatSettings {
    std::string shortDate = "dd/MM/yyyy";
    std::string longTime = "HH:mm:ss";
    std::string shortTime = "HH:mm";
    char decimalSeparator = '.';
    char thousandSeparator = ',';
    std::string currencySymbol = "$";
};

FormatSettings& formatSettings();  // the process-wide instance

// Formatting a date-time with a pattern (see above).
std::string formatDateTime(const std::string& pattern, DateTime value);

std::string dateToText(DateTime value);  // short date
std::string timeToText(DateTime value);  // long time
// Short date, followed by a blank and the long time when the time of day, rounded to the
// millisecond, is not zero. These throw zd::Error for a count outside the years 1..9999.
std::string dateTimeToText(DateTime value);

// Parsing under the current settings; surrounding blanks are ignored. The date is read in
// the order of the short date pattern (day, month, year): three groups of digits, each pair
// separated by exactly one non-digit ("5/7/2024", "05-07-24"); day and month of 1-2
// digits, year of 1-4 digits, one or two digits taken in 1950..2049. A time is
// H:m[:s[.zzz]] (1-2 digits each, .zzz a decimal fraction of the second, '.' or the decimal
// separator) with an optional AM/PM (any case, hours 1..12 then). Return nullopt when the
// text is not valid, an impossible date (31/02/2024) included.
std::optional<DateTime> tryTextToDate(const std::string& text);
// The same in the order of `pattern` instead of the short date's (a file's own layout).
std::optional<DateTime> tryTextToDate(const std::string& text, const std::string& pattern);
std::optional<DateTime> tryTextToTime(const std::string& text);
// A date, optionally followed by a time; or a time alone.
std::optional<DateTime> tryTextToDateTime(const std::string& text);
// As above, but throw zd::Error "'<text>' no es una fecha válida" / "... hora válida" /
// "... fecha y hora válida".
DateTime textToDate(const std::string& text);
DateTime textToTime(const std::string& text);
DateTime textToDateTime(const std::string& text);

// Money shown as a currency amount: symbol, thousands, two decimals ("$1,234.50").
std::string formatCurrency(double value);

}  // namespace zd
