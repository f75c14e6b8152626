#include "platform/core/format_settings.h"

#include <gtest/gtest.h>

#include <optional>

#include "expect_error.h"
#include "format_settings_guard.h"

using zd::DateTime;

namespace {

using FormatTest = WithFormatSettings;

// Day, month, hour, minute and second have one digit each and the milliseconds two, so padded and
// unpadded patterns give different texts.
const DateTime kJuly5 = DateTime::fromParts(2024, 7, 5, 9, 5, 3, 45);

struct PatternCase {
    const char* pattern;
    DateTime value;
    const char* expected;
};

// A plain TEST is enough, since each pattern is passed in and no setting is changed.
TEST(FormatDateTime, PatternsTable) {
    // Case matters: MM is the month and mm the minutes. A lone y is no pattern and is copied, so
    // yyy reads as yy plus a copied y and gives "24y". On the 12-hour clock both 0 and 12 are
    // shown as 12.
    const PatternCase cases[] = {
        {"dd/MM/yyyy", kJuly5, "05/07/2024"},
        {"d/M/yy", kJuly5, "5/7/24"},
        {"yyyy-MM-dd HH:mm:ss.zzz", kJuly5, "2024-07-05 09:05:03.045"},
        {"H:m:s z", kJuly5, "9:5:3 45"},
        {"[dd] y yyy", kJuly5, "[05] y 24y"},  // unknown letters are copied
        {"hh:mm AM/PM", DateTime::fromTime(13, 5, 0), "01:05 PM"},
        {"h:mm AM/PM", DateTime::fromTime(0, 30, 0), "12:30 AM"},
        {"h:mm AM/PM", DateTime::fromTime(12, 0, 0), "12:00 PM"},
        {"hh:mm", DateTime::fromTime(13, 5, 0), "13:05"},  // 24-hour without AM/PM
        {"HH:mm:ss", DateTime(0.75 - 1e-12), "18:00:00"},
    };
    for (const PatternCase& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(zd::formatDateTime(c.pattern, c.value), c.expected);
    }
}

TEST_F(FormatTest, TextsFollowTheSettings) {
    EXPECT_EQ(zd::dateToText(kJuly5), "05/07/2024");
    EXPECT_EQ(zd::timeToText(kJuly5), "09:05:03");
    EXPECT_EQ(zd::dateTimeToText(kJuly5), "05/07/2024 09:05:03");
    EXPECT_EQ(zd::dateTimeToText(DateTime(45478)), "05/07/2024");
    // 1e-10 of a day is about 0.009 milliseconds. The time is left out when it rounds to midnight,
    // not only when the fraction is exactly 0.
    EXPECT_EQ(zd::dateTimeToText(DateTime(45478 + 1e-10)), "05/07/2024");  // rounds to 00:00
    // The settings are read at each call, so a change shows at once. The combined text is the
    // short date, a blank and the long time.
    zd::formatSettings().shortDate = "yyyy-MM-dd";
    zd::formatSettings().longTime = "hh:mm AM/PM";
    EXPECT_EQ(zd::dateTimeToText(kJuly5), "2024-07-05 09:05 AM");
}

// Used for dates and for times; an empty expected value means that the text must be refused.
struct DateCase {
    const char* text;
    std::optional<DateTime> expected;
};

const std::optional<DateTime> kInvalid;

DateTime date(int y, int m, int d) {
    return DateTime::fromDate(y, m, d);
}

TEST_F(FormatTest, ParsesDatesInTheOrderOfTheShortDate) {
    const DateCase cases[] = {
        {"5/7/2024", date(2024, 7, 5)},
        {"05/07/2024", date(2024, 7, 5)},
        {"5-7-24", date(2024, 7, 5)},
        {" 5.7.2024 ", date(2024, 7, 5)},
        {"5/7/49", date(2049, 7, 5)},
        {"5/7/50", date(1950, 7, 5)},
        {"29/02/2024", date(2024, 2, 29)},
        {"31/12/9999", date(9999, 12, 31)},
        {"01/01/0049", date(49, 1, 1)},  // four digits: the year as written
        {"31/02/2024", kInvalid},
        {"29/02/2023", kInvalid},
        {"0/7/2024", kInvalid},
        {"5/13/2024", kInvalid},
        {"", kInvalid},
        {"5/7", kInvalid},
        {"5//7/2024", kInvalid},
        {"5 / 7 / 2024", kInvalid},
        {"a5/7/2024", kInvalid},
        {"5/7/2024x", kInvalid},
        {"123/7/2024", kInvalid},
        {"5/7/20245", kInvalid},
        {"5/7/2024 10:00", kInvalid},
        {"'5/7/2024'", kInvalid},
        // Only date separators stand between day, month and year.
        {"18:01:00", kInvalid},
        {"5x7x2024", kInvalid},
        {"5/7_2024", kInvalid},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(zd::tryTextToDate(c.text), c.expected);
    }
    zd::formatSettings().shortDate = "MM/dd/yyyy";
    EXPECT_EQ(zd::tryTextToDate("7/5/2024"), date(2024, 7, 5));
    zd::formatSettings().shortDate = "yyyy-MM-dd";
    EXPECT_EQ(zd::tryTextToDate("2024-07-05"), date(2024, 7, 5));
    EXPECT_EQ(zd::tryTextToDate("05/07/2024"), kInvalid);
}

DateTime time(int h, int m, int s, int ms = 0) {
    return DateTime::fromTime(h, m, s, ms);
}

TEST_F(FormatTest, ParsesTimes) {
    const DateCase cases[] = {
        {"7:5", time(7, 5, 0)},
        {"07:05:09", time(7, 5, 9)},
        {"00:00", DateTime(0)},
        {"23:59", time(23, 59, 0)},
        {"24:00:00", kInvalid},
        {"07:60", kInvalid},
        {"07:05:60", kInvalid},
        {"7:05 PM", time(19, 5, 0)},
        {"7:05pm", time(19, 5, 0)},
        {"12:00 AM", DateTime(0)},
        {"12:30 pm", time(12, 30, 0)},
        {"7:05:09.5", time(7, 5, 9, 500)},
        {"7:05:09.045", time(7, 5, 9, 45)},
        {" 23:59:59 ", time(23, 59, 59)},
        {"13:00 PM", kInvalid},
        {"0:30 AM", kInvalid},
        {"24:00", kInvalid},
        {"7:60", kInvalid},
        {"7:05:60", kInvalid},
        {"7", kInvalid},
        {"7:05:09:01", kInvalid},
        {"7:5.5", kInvalid},
        {"7:05:09.1234", kInvalid},
        {"007:05", kInvalid},
        {"7 : 05", kInvalid},
        {"", kInvalid},
        {"PM", kInvalid},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(zd::tryTextToTime(c.text), c.expected);
    }
    zd::formatSettings().decimalSeparator = ',';
    EXPECT_EQ(zd::tryTextToTime("7:05:09,25"), time(7, 5, 9, 250));
}

TEST_F(FormatTest, ParsesDateTimes) {
    EXPECT_EQ(zd::tryTextToDateTime("05/07/2024 7:05 PM"),
              DateTime::fromParts(2024, 7, 5, 19, 5, 0));
    EXPECT_EQ(zd::tryTextToDateTime(" 05/07/2024   18:00:00 "),
              DateTime::fromParts(2024, 7, 5, 18, 0, 0));
    // Either half may stand alone. A date alone means midnight, and a time alone falls on day 0.
    // When both are present and one is unreadable, the whole text is refused.
    EXPECT_EQ(zd::tryTextToDateTime("05/07/2024"), date(2024, 7, 5));
    EXPECT_EQ(zd::tryTextToDateTime("18:00"), time(18, 0, 0));
    EXPECT_EQ(zd::tryTextToDateTime("18:01:00"), time(18, 1, 0));  // a time, never 18/01/2000
    EXPECT_EQ(zd::tryTextToDateTime("05/07/2024 tarde"), kInvalid);
    EXPECT_EQ(zd::tryTextToDateTime("ayer 18:00"), kInvalid);
}

TEST_F(FormatTest, ThrowingParsersNameTheText) {
    struct Case {
        // A function pointer lets one table drive the three parsers, which must keep this same
        // signature.
        DateTime (*parse)(const std::string&);
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {zd::textToDate, "31/02/2024", "'31/02/2024' no es una fecha válida"},
        {zd::textToTime, "25:00", "'25:00' no es una hora válida"},
        {zd::textToDateTime, "mañana", "'mañana' no es una fecha y hora válida"},
    };
    for (const Case& c : cases) expectErrorMessage([&] { c.parse(c.text); }, c.message);
    EXPECT_EQ(zd::textToDate("5/7/2024"), date(2024, 7, 5));
}

TEST_F(FormatTest, CurrencyHasSymbolThousandsAndTwoDecimals) {
    // Rounding comes before grouping and before the sign: 999.999 becomes 1000.00 and gains a
    // separator, while -0.001 becomes 0.00 and loses its minus. The sign stands before the symbol.
    EXPECT_EQ(zd::formatCurrency(1234.5), "$1,234.50");
    EXPECT_EQ(zd::formatCurrency(0), "$0.00");
    EXPECT_EQ(zd::formatCurrency(999.999), "$1,000.00");
    EXPECT_EQ(zd::formatCurrency(-1234567.891), "-$1,234,567.89");
    EXPECT_EQ(zd::formatCurrency(-0.001), "$0.00");  // no negative zero
    zd::formatSettings().decimalSeparator = ',';
    zd::formatSettings().thousandSeparator = '.';
    EXPECT_EQ(zd::formatCurrency(1234.5), "$1.234,50");
}

}  // namespace
