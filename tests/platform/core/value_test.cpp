/*
 * Pins down how a variant value converts to text, integer, float, date and boolean: null gives an
 * empty or zero result, and unreadable content raises an error with a Spanish message. Equality
 * and ordering are then checked, and they follow different rules: == keeps a number apart from a
 * date, a boolean or a text, while compareValues ranks values of mixed kinds. The conversion tests
 * share a fixture for the global format settings, because parsing and formatting depend on them.
 */
#include "platform/core/value.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "expect_error.h"
#include "format_settings_guard.h"

using zd::DateTime;
using zd::Value;

namespace {

using ValueTest = WithFormatSettings;

const DateTime kJuly5 = DateTime::fromDate(2024, 7, 5);
const DateTime kJuly5At6pm = DateTime::fromParts(2024, 7, 5, 18, 0, 0);

TEST_F(ValueTest, AsString) {
    const std::pair<Value, const char*> cases[] = {
        {Value(), ""},
        {Value(true), "True"},
        {Value(false), "False"},
        {Value(42), "42"},
        {Value(2.5), "2.5"},
        {Value(1e20), "1E20"},
        {Value(kJuly5), "05/07/2024"},
        {Value(kJuly5At6pm), "05/07/2024 18:00:00"},
        {Value("ñandú"), "ñandú"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(value.asString(), text) << text;
}

TEST_F(ValueTest, AsInteger) {
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. Text is trimmed first, and an
    // empty text counts as 0, but text with a fraction is refused below, not rounded.
    const std::pair<Value, std::int64_t> cases[] = {
        {Value(), 0},    {Value(true), 1},    {Value(2.5), 3}, {Value(-2.5), -3},
        {Value(2.4), 2}, {Value(" 12 "), 12}, {Value(""), 0},  {Value(-7), -7},
    };
    for (const auto& [value, n] : cases) EXPECT_EQ(value.asInteger(), n) << value.asString();
    expectErrorMessage([] { Value("12a").asInteger(); }, "'12a' no es un valor entero válido");
    expectErrorMessage([] { Value("2.5").asInteger(); }, "'2.5' no es un valor entero válido");
    expectErrorMessage([] { Value(std::nan("")).asInteger(); },
                       "'NAN' no es un valor entero válido");
    expectErrorMessage([] { Value(kJuly5).asInteger(); },
                       "'05/07/2024' no es un valor entero válido");
    expectErrorMessage([] { Value(1e20).asInteger(); },
                       "El valor 1E20 está fuera del rango permitido "
                       "(-9223372036854775808 a 9223372036854775807)");
}

TEST_F(ValueTest, AsFloat) {
    EXPECT_EQ(Value().asFloat(), 0);
    EXPECT_EQ(Value(7).asFloat(), 7);
    EXPECT_EQ(Value(" -2.5 ").asFloat(), -2.5);
    // A date converts to its day number with the time as a fraction: 5 July 2024 is day 45478, and
    // 18:00 is 18/24 = 0.75 of a day.
    EXPECT_EQ(Value(kJuly5At6pm).asFloat(), 45478.75);
    // Parsing follows the global separator at the time of the call. With a comma "2,5" reads as
    // 2.5, while "1.234,5" is still refused because grouping dots are not accepted.
    zd::formatSettings().decimalSeparator = ',';
    EXPECT_EQ(Value("2,5").asFloat(), 2.5);
    expectErrorMessage([] { Value("abc").asFloat(); }, "'abc' no es un valor numérico válido");
    expectErrorMessage([] { Value("1.234,5").asFloat(); },
                       "'1.234,5' no es un valor numérico válido");
}

TEST_F(ValueTest, AsDateTime) {
    EXPECT_EQ(Value().asDateTime(), DateTime());
    EXPECT_EQ(Value("").asDateTime(), DateTime());
    EXPECT_EQ(Value(45478).asDateTime(), kJuly5);
    EXPECT_EQ(Value(45478.75).asDateTime(), kJuly5At6pm);
    EXPECT_EQ(Value("05/07/2024 18:00").asDateTime(), kJuly5At6pm);
    // A time without a date falls on day 0, leaving just the fraction 0.75.
    EXPECT_EQ(Value("18:00").asDateTime(), DateTime(0.75));
    expectErrorMessage([] { Value("32/01/2024").asDateTime(); },
                       "'32/01/2024' no es una fecha y hora válida");
    expectErrorMessage([] { Value(true).asDateTime(); }, "'True' no es una fecha y hora válida");
}

TEST_F(ValueTest, AsBool) {
    // Text is matched without regard to case or outer blanks. A number is true when it is not
    // zero, so 0.5 must not be cut to an integer first.
    const std::pair<Value, bool> cases[] = {
        {Value(), false},    {Value("s"), true},      {Value(" True "), true},
        {Value("n"), false}, {Value("FALSE"), false}, {Value(""), false},
        {Value(0), false},   {Value(2), true},        {Value(0.5), true},
    };
    for (const auto& [value, b] : cases) EXPECT_EQ(value.asBool(), b) << value.asString();
    expectErrorMessage([] { Value("quizá").asBool(); }, "'quizá' no es un valor lógico válido");
    expectErrorMessage([] { Value(kJuly5).asBool(); }, "'05/07/2024' no es un valor lógico válido");
}

TEST(Value, EmptyIsNullOrEmptyText) {
    EXPECT_TRUE(Value().isEmpty());
    EXPECT_TRUE(Value("").isEmpty());
    EXPECT_FALSE(Value(" ").isEmpty());
    EXPECT_FALSE(Value(0).isEmpty());
    EXPECT_FALSE(Value(DateTime()).isEmpty());
}

TEST(Value, EqualityIsExactWithIntegersAndFloatsByNumber) {
    EXPECT_EQ(Value(1), Value(1.0));
    EXPECT_EQ(Value(), Value(nullptr));
    EXPECT_NE(Value(1), Value("1"));
    EXPECT_NE(Value(1), Value(true));
    EXPECT_NE(Value(DateTime(1)), Value(1.0));
    EXPECT_NE(Value(""), Value());
    EXPECT_NE(Value(1), Value(1.5));
    // 2^53 + 1 has no double: an integer compares exactly, not after rounding to double.
    EXPECT_NE(Value(std::int64_t{9007199254740993}), Value(9007199254740992.0));
    EXPECT_NE(Value(std::nan("")), Value(std::nan("")));
}

TEST(Value, CompareValuesIsATotalOrder) {
    // The list is in ascending order: null, NaN, numbers with dates among them by day number,
    // booleans, then text. The two large neighbours, 2^53 and 2^53 + 1, would tie if integers were
    // compared as doubles.
    const std::vector<Value> ordered = {
        Value(),
        Value(std::nan("")),
        Value(-1e300),
        Value(-1.5),
        Value(std::int64_t{-1}),
        Value(DateTime(0.5)),
        Value(std::int64_t{9007199254740992}),
        Value(std::int64_t{9007199254740993}),
        Value(1e300),
        Value(false),
        Value(true),
        Value(""),
        Value("A"),
        Value("a"),
        Value("á"),
    };
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        for (std::size_t j = 0; j < ordered.size(); ++j) {
            const int c = compareValues(ordered[i], ordered[j]);
            const int expected = i < j ? -1 : (i > j ? 1 : 0);
            // Only the sign of the result counts, so it is reduced to -1, 0 or 1. Going through
            // both (i, j) and (j, i) shows that swapping the arguments flips the sign; i == j
            // shows that NaN ties with itself here, though == calls it unequal.
            EXPECT_EQ((c > 0) - (c < 0), expected) << i << " vs " << j;
        }
    }
    EXPECT_EQ(compareValues(Value(2), Value(2.0)), 0);
    // A date ties with the equal number in the ordering, although == treats the two as different.
    EXPECT_EQ(compareValues(Value(2), Value(DateTime(2))), 0);
    EXPECT_LT(compareValues(Value(2), Value(2.25)), 0);
    // Cutting -2.25 to an integer gives -2, a false tie, so the sign of the fraction has to
    // decide.
    EXPECT_GT(compareValues(Value(-2), Value(-2.25)), 0);
}

}  // namespace
