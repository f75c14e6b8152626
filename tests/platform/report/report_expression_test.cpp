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
    const auto resolve = [](const std::string& expression) { return "<" + expression + ">"; };
    EXPECT_EQ(expandText(GetParam().text, resolve), GetParam().expanded);
}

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
    EXPECT_FALSE(parseFieldReference("QryDiZoduv.COD_EMPL"));
    EXPECT_EQ(parseCount("COUNT(MasterData1)").value_or(""), "MasterData1");
    EXPECT_FALSE(parseCount("COUNT()"));
}

TEST(ReportExpression, MoneyFormatShowsCurrencyWithTwoDecimals) {
    EXPECT_EQ(applyDisplayFormat(Value(1234.5), "%2.2m").value_or("?"), formatCurrency(1234.5));
    EXPECT_EQ(applyDisplayFormat(Value(7), "%2.2m").value_or("?"), formatCurrency(7));
    EXPECT_EQ(applyDisplayFormat(Value("12.5"), "%2.2m").value_or("?"), formatCurrency(12.5));
    EXPECT_FALSE(applyDisplayFormat(Value(), "%2.2m"));
    EXPECT_FALSE(applyDisplayFormat(Value("no es número"), "%2.2m"));
    EXPECT_FALSE(applyDisplayFormat(Value(5.0), ""));
}

}  // namespace
}  // namespace zd::report
