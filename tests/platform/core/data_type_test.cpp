/*
 * Checks zd::coerce, which turns a Value into the kind a column type holds or throws with a
 * Spanish message. One table gives accepted inputs with their results, the other refused inputs
 * with the exact text. Both run under the fixture that restores the format settings, since dates
 * and decimals are read and written by them.
 */
#include "platform/core/data_type.h"

#include <gtest/gtest.h>

#include "expect_error.h"
#include "format_settings_guard.h"

using zd::DataType;
using zd::DateTime;
using zd::Value;

namespace {

using Coerce = WithFormatSettings;

// Shared by both tables. The refusals leave expected empty and pair the case with a message
// instead.
struct CoerceCase {
    Value in;
    DataType type;
    Value expected;
};

TEST_F(Coerce, ConvertsToWhatTheTypeHolds) {
    const DateTime july5 = DateTime::fromDate(2024, 7, 5);
    // Halves round away from the even number here: 2.5 becomes 3, not 2. Empty text stays text for
    // String but becomes null for number and date types. The integer 45478 is read as a day count,
    // which is 5 July 2024.
    const CoerceCase cases[] = {
        {Value(32767), DataType::SmallInt, Value(32767)},
        {Value(-32768), DataType::SmallInt, Value(-32768)},
        {Value("12"), DataType::SmallInt, Value(12)},
        {Value(2.5), DataType::Integer, Value(3)},
        {Value(2147483647), DataType::Integer, Value(2147483647)},
        {Value(true), DataType::LargeInt, Value(1)},
        {Value("2.5"), DataType::Float, Value(2.5)},
        {Value(3), DataType::Money, Value(3.0)},
        {Value(DateTime(45478.5)), DataType::Float, Value(45478.5)},
        {Value(2.5), DataType::String, Value("2.5")},
        {Value(true), DataType::FixedString, Value("True")},
        {Value(july5), DataType::String, Value("05/07/2024")},
        {Value(""), DataType::String, Value("")},
        {Value(45478), DataType::DateTime, Value(july5)},
        {Value("05/07/2024"), DataType::DateTime, Value(july5)},
        {Value("S"), DataType::Boolean, Value(true)},
        {Value(0), DataType::Boolean, Value(false)},
        {Value(), DataType::Float, Value()},
        {Value(""), DataType::SmallInt, Value()},
        {Value(""), DataType::DateTime, Value()},
        {Value("x"), DataType::Unknown, Value("x")},
    };
    for (const CoerceCase& c : cases) {
        SCOPED_TRACE(c.in.asString() + " as " + std::string(zd::dataTypeName(c.type)));
        const Value out = zd::coerce(c.in, c.type);
        // Checked apart from the value, so that an integer 3 where Money needs 3.0 fails whatever
        // == makes of the two.
        EXPECT_EQ(out.kind(), c.expected.kind());
        EXPECT_EQ(out, c.expected);
    }
}

TEST_F(Coerce, RefusesOutOfRangeAndUnreadableValues) {
    // The message shows the value before rounding (40000.4), and text without its outer blank
    // (99999). 1e19 is beyond even a 64-bit integer, so the range has to be tested before
    // converting. Text that is no number gets the "not valid" message, not the range one.
    const std::pair<CoerceCase, const char*> cases[] = {
        {{Value(32768), DataType::SmallInt, {}},
         "El valor 32768 está fuera del rango permitido (-32768 a 32767)"},
        {{Value(-32769), DataType::SmallInt, {}},
         "El valor -32769 está fuera del rango permitido (-32768 a 32767)"},
        {{Value(40000.4), DataType::SmallInt, {}},
         "El valor 40000.4 está fuera del rango permitido (-32768 a 32767)"},
        {{Value(1e19), DataType::SmallInt, {}},
         "El valor 1E19 está fuera del rango permitido (-32768 a 32767)"},
        {{Value(" 99999"), DataType::SmallInt, {}},
         "El valor 99999 está fuera del rango permitido (-32768 a 32767)"},
        {{Value(std::int64_t{2147483648}), DataType::Integer, {}},
         "El valor 2147483648 está fuera del rango permitido (-2147483648 a 2147483647)"},
        {{Value("abc"), DataType::Integer, {}}, "'abc' no es un valor entero válido"},
        {{Value("abc"), DataType::Money, {}}, "'abc' no es un valor numérico válido"},
        {{Value("x"), DataType::DateTime, {}}, "'x' no es una fecha y hora válida"},
        {{Value("quizá"), DataType::Boolean, {}}, "'quizá' no es un valor lógico válido"},
    };
    // A lambda cannot portably capture a structured binding by name in C++17, so c is captured
    // through an initialiser.
    for (const auto& [c, message] : cases)
        expectErrorMessage([&c = c] { zd::coerce(c.in, c.type); }, message);
}

TEST(DataType, Families) {
    EXPECT_TRUE(zd::isTextType(DataType::FixedString));
    EXPECT_FALSE(zd::isTextType(DataType::DateTime));
    EXPECT_TRUE(zd::isIntegerType(DataType::SmallInt));
    EXPECT_FALSE(zd::isIntegerType(DataType::Float));
    EXPECT_TRUE(zd::isFloatType(DataType::Money));
    EXPECT_EQ(zd::dataTypeName(DataType::Integer), "entero");
}

}  // namespace
