/*
 * Checks the helpers that work on report texts without an engine or dataset: expanding bracketed
 * expressions, recognising field and count references, and applying money formats. The parsers and
 * the formatter answer with an optional, so tests that expect a result substitute a fallback that
 * cannot equal it, and a missing result fails the comparison.
 */
#include <gtest/gtest.h>

#include "platform/core/format_settings.h"
#include "platform/report/report_expression.h"

namespace zd::report {
namespace {

struct ExpandCase {
    const char* text;
    const char* expanded;
};

class ExpandText : public ::testing::TestWithParam<ExpandCase> {};

TEST_P(ExpandText, ReplacesEachBracketedExpression) {
    // Wrapping the expression in angle brackets shows exactly what the resolver received, inner
    // quotes included.
    const auto resolve = [](const std::string& expression) { return "<" + expression + ">"; };
    EXPECT_EQ(expandText(GetParam().text, resolve), GetParam().expanded);
}

// An empty pair of brackets is still resolved, while an opening bracket without its close, or a
// lone close, stays as plain text.
INSTANTIATE_TEST_SUITE_P(Cases, ExpandText,
                         ::testing::Values(ExpandCase{"plain", "plain"},
                                           ExpandCase{"NIT: [Q.\"NIT\"]", "NIT: <Q.\"NIT\">"},
                                           ExpandCase{"[A] y [B]", "<A> y <B>"},
                                           ExpandCase{"[]", "<>"},
                                           ExpandCase{"abierto [sin cierre", "abierto [sin cierre"},
                                           ExpandCase{"a ] b", "a ] b"}));

TEST(ReportExpression, FieldReferenceNamesDataSetAndField) {
    const auto reference = parseFieldReference("QryDiZoduv.\"COD_EMPL\"");
    ASSERT_TRUE(reference);
    EXPECT_EQ(reference->dataSet, "QryDiZoduv");
    EXPECT_EQ(reference->field, "COD_EMPL");
    EXPECT_FALSE(parseFieldReference("gStDocente"));
    // The quotes around the field are required; without them the text is no field reference.
    EXPECT_FALSE(parseFieldReference("QryDiZoduv.COD_EMPL"));
    EXPECT_EQ(parseCount("COUNT(MasterData1)").value_or(""), "MasterData1");
    EXPECT_FALSE(parseCount("COUNT()"));
}

TEST(ReportExpression, MoneyFormatShowsCurrencyWithTwoDecimals) {
    // The expected text comes from formatCurrency itself, so the check holds whatever symbol and
    // separators it uses.
    EXPECT_EQ(applyDisplayFormat(Value(1234.5), "%2.2m").value_or("?"), formatCurrency(1234.5));
    EXPECT_EQ(applyDisplayFormat(Value(7), "%2.2m").value_or("?"), formatCurrency(7));
    EXPECT_EQ(applyDisplayFormat(Value("12.5"), "%2.2m").value_or("?"), formatCurrency(12.5));
    EXPECT_FALSE(applyDisplayFormat(Value(), "%2.2m"));
    EXPECT_FALSE(applyDisplayFormat(Value("no es número"), "%2.2m"));
    EXPECT_FALSE(applyDisplayFormat(Value(5.0), ""));
}

// Found by fuzzing: a decimals count past what an int holds ended the program.
TEST(ReportExpression, OtherDecimalsPrintAPlainNumberAndAnAbsurdCountIsNoFormat) {
    EXPECT_EQ(applyDisplayFormat(Value(2.5), "%8.3m").value_or("?"), "2.500");
    // 1e20 exceeds a 64-bit integer, so the formatting cannot go through one.
    EXPECT_EQ(applyDisplayFormat(Value(1e20), "%1.0m").value_or("?"), "100000000000000000000");
    // 301 digits, the point and one decimal make 303 characters.
    EXPECT_EQ(applyDisplayFormat(Value(1e300), "%1.1m").value_or("?").size(), 303u);
    // Eighteen decimals fit an int easily and are still refused, so the limit is on the count
    // itself.
    EXPECT_FALSE(applyDisplayFormat(Value(2.5), "%8.18m"));
    EXPECT_FALSE(applyDisplayFormat(Value(2.5), "%08.18888888888888888888888888888m"));
}

}  // namespace
}  // namespace zd::report
