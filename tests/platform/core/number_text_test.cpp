/*
 * Checks how numbers become text for users and for SQL, and how typed text becomes numbers.
 * floatToText and tryTextToFloat follow the process-wide separators, which the NumberText fixture
 * restores; sqlNumber keeps the point whatever they are. Refused text gives an empty optional,
 * while a number that SQL cannot take throws.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "format_settings_guard.h"
#include "platform/core/error.h"
#include "platform/core/text.h"

namespace {

using NumberText = WithFormatSettings;

TEST_F(NumberText, FloatToTextGeneralForm) {
    // Texts carry at most 15 significant digits, which hides the binary error of 0.1 + 0.2. The
    // exponent form starts at 1E15 and below 0.0001. It is chosen after rounding:
    // 999999999999999.9 has 16 digits, rounds up and prints as 1E15.
    const std::pair<double, const char*> cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {0.1 + 0.2, "0.3"},
        {12345678, "12345678"},
        {100, "100"},
        {-2.5, "-2.5"},
        {12345.678, "12345.678"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {1012345678.5, "1012345678.5"},
        {123456789012345, "123456789012345"},
        {1e14, "100000000000000"},
        {1e15, "1E15"},
        {1234567890123456, "1.23456789012346E15"},
        {999999999999999.9, "1E15"},
        {1e20, "1E20"},
        {-1.5e300, "-1.5E300"},
        {0.0001, "0.0001"},
        {0.00012, "0.00012"},
        {0.00001, "1E-5"},
        {0.000012, "1.2E-5"},
        {std::nan(""), "NAN"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(zd::floatToText(value), text) << text;
}

TEST_F(NumberText, DecimalSeparatorShapesUserTextNotSql) {
    zd::formatSettings().decimalSeparator = ',';
    EXPECT_EQ(zd::floatToText(2.5), "2,5");
    EXPECT_EQ(zd::floatToText(1.2e-5), "1,2E-5");
    EXPECT_EQ(zd::sqlNumber(2.5), "2.5");
    EXPECT_EQ(zd::sqlNumber(1e20), "1E20");
    // Written as a subtraction because 9223372036854775808 does not fit a signed 64-bit literal.
    EXPECT_EQ(zd::sqlNumber(std::int64_t{-9223372036854775807 - 1}), "-9223372036854775808");
    EXPECT_THROW(zd::sqlNumber(std::nan("")), zd::Error);
    EXPECT_THROW(zd::sqlNumber(std::numeric_limits<double>::infinity()), zd::Error);
}

TEST(SqlText, QuotedDoublesInnerQuotes) {
    EXPECT_EQ(zd::sqlQuoted("O'Brien"), "'O''Brien'");
    // The inner quote is doubled, so the rest of the text stays inside the literal: opening quote,
    // two for the inner one, then the text.
    EXPECT_EQ(zd::sqlQuoted("'; DROP TABLE x; --"), "'''; DROP TABLE x; --'");
    EXPECT_EQ(zd::sqlQuoted(""), "''");
}

TEST(NumberParsing, Integers) {
    // Blanks are dropped at the ends only. One past the 64-bit maximum is refused, neither clamped
    // nor wrapped.
    const std::pair<const char*, std::optional<std::int64_t>> cases[] = {
        {" 42 ", 42},
        {"+7", 7},
        {"-7", -7},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"4 2", std::nullopt},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+-5", std::nullopt},
        {"3.0", std::nullopt},
        {"1e3", std::nullopt},
        {"0x10", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(zd::tryTextToInt(text), value) << text;
}

TEST_F(NumberText, Floats) {
    // A comma counts as grouping only when exactly three digits follow it and one to three stand
    // before the first, so 1,234.5 is read but 1,23 and 12,34,567 are not. A value too large for a
    // double is refused, not turned into infinity.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"2.5", 2.5},
        {" -0.5 ", -0.5},
        {".5", 0.5},
        {"5.", 5.0},
        {"1E3", 1000.0},
        {"1e-3", 0.001},
        {"+1.5e+2", 150.0},
        {"", std::nullopt},
        {".", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {"1,5", std::nullopt},
        {"1,234.5", 1234.5},  // grouped as money is shown
        {"$1,234,567.25", 1234567.25},
        {"-$2,000", -2000.0},
        {"1,23", std::nullopt},  // not thousands: ',' is no decimal point here
        {"12,34,567", std::nullopt},
        {",123", std::nullopt},
        {"$", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e400", std::nullopt},
        {"2.5.1", std::nullopt},
        {"--1", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(zd::tryTextToFloat(text), value) << text;
    // The comma is now the decimal separator and wins over grouping, yet a point is still
    // understood as a decimal one.
    zd::formatSettings().decimalSeparator = ',';
    EXPECT_EQ(zd::tryTextToFloat("1,5"), 1.5);
    EXPECT_EQ(zd::tryTextToFloat("1.5"), 1.5);
}

// Spanish settings: '.' groups thousands where it can, and reads as a decimal point where it
// cannot, as before.
TEST_F(NumberText, SpanishGroupedFloats) {
    zd::formatSettings().decimalSeparator = ',';
    zd::formatSettings().thousandSeparator = '.';
    // The digits after the point decide: 1.500 has a full group of three and is 1500, while 1.50
    // cannot be a group and is 1.5. In 1.500.5 the second point closes no group, so the text is
    // refused.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"2.323.200,00", 2323200.0},
        {"$2.323.200,00", 2323200.0},
        {"-$1.234,5", -1234.5},
        {"1.500", 1500.0},
        {"1,5", 1.5},
        {"1.5", 1.5},
        {"1.50", 1.5},
        {"1.500.5", std::nullopt},
        {"1.500,5,5", std::nullopt},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(zd::tryTextToFloat(text), value) << text;
}

}  // namespace
