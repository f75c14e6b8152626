/*
 * Checks how one parameter line is split into a list of items and one filter text, and how that
 * result reaches the session globals. A parameterised test feeds each row of a table to
 * parseParameterLine and compares both outputs. Two further tests call applyParameterLine, which
 * takes no arguments: it reads suite::gStParHpv and writes its result to that same global and to
 * suite::gSlParams. Those tests therefore set the globals they depend on before the call.
 */
#include "module/host/parameter_line.h"

#include <gtest/gtest.h>

#include "suite/services/session.h"

namespace zd::module::host {
namespace {

struct LineCase {
    const char* name;
    std::string line;
    std::vector<std::string> params;
    std::string filter;
};

// gtest prints a failing parameter through this operator, so giving just the name keeps the
// 80,000-character row out of the output.
std::ostream& operator<<(std::ostream& os, const LineCase& c) {
    return os << c.name;
}

class ParameterLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ParameterLineTest, YieldsItemsAndFilter) {
    const LineCase& c = GetParam();
    const ParameterLine parsed = parseParameterLine(c.line);
    EXPECT_EQ(parsed.params.lines(), c.params);
    EXPECT_EQ(parsed.filter, c.filter);
}

// 40,000 repetitions of two characters give 80,000 bytes, beyond 65,535, and the 40,000 items also
// exceed the signed limit of 32,767.
const std::string longLine = [] {
    std::string s;
    for (int i = 0; i < 40000; ++i) s += "x ";
    return s;
}();

// Quoted text becomes the filter when it starts with AND, in either case, and the next character
// cannot continue a word: "and(A = 1)" qualifies, while "ANDX = 1" and "AND_1" stay items. A
// second filter is dropped from both outputs. The row names become part of the test names, so they
// must be unique and use just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParameterLineTest,
    ::testing::Values(
        LineCase{"three_words", "uno dos tres", {"uno", "dos", "tres"}, ""},
        LineCase{"quoted_clause_between_words",
                 "uno \"AND COD_CARG = 'X1' AND COD_CCOS <> '7'\" dos",
                 {"uno", "dos"},
                 "AND COD_CARG = 'X1' AND COD_CCOS <> '7'"},
        LineCase{"two_filters_earliest_wins",
                 "\"AND A = 1\" medio \"AND B = 2\"",
                 {"medio"},
                 "AND A = 1"},
        LineCase{"lower_case_clause", "x \"and a = 1\"", {"x"}, "and a = 1"},
        LineCase{"surname_starting_with_and", "Andrade Perez", {"Andrade", "Perez"}, ""},
        LineCase{"and_glued_to_a_parenthesis", "x \"and(A = 1)\"", {"x"}, "and(A = 1)"},
        LineCase{"and_glued_to_letters", "\"ANDX = 1\" \"AND_1\"", {"ANDX = 1", "AND_1"}, ""},
        LineCase{"empty_quotes", "\"\"", {""}, ""},
        LineCase{"empty_quotes_between_words", "a \"\" b", {"a", "", "b"}, ""},
        LineCase{"quoted_text_trimmed", "\"  con blancos  \"", {"con blancos"}, ""},
        LineCase{"text_right_after_closing_quote", "\"a b\"c d", {"a b", "c", "d"}, ""},
        LineCase{"leading_blanks_give_empty_first_item", "  a b", {"", "a", "b"}, ""},
        LineCase{"unclosed_quote_takes_the_rest", "a \"b c d", {"a", "b c d"}, ""},
        LineCase{"unclosed_filter_quote", "\"AND X = 1", {}, "AND X = 1"},
        LineCase{"quote_inside_plain_token", "ab\"c d", {"ab\"c", "d"}, ""},
        LineCase{"tab_does_not_end_a_token", "a\tb c", {"a\tb", "c"}, ""},
        LineCase{"repeated_word_cut_once", "a a", {"a", "a"}, ""},
        LineCase{"case_sensitive_cut", "ab AB", {"ab", "AB"}, ""},
        LineCase{"trailing_blanks", "a   ", {"a"}, ""},
        LineCase{"multibyte_text", "Nómina \"AND NOM = 'Ñandú'\"", {"Nómina"}, "AND NOM = 'Ñandú'"},
        LineCase{"longer_than_16_bit_limit", longLine, std::vector<std::string>(40000, "x"), ""}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// The list is filled beforehand because an untouched global would otherwise look the same as one
// that was reset.
TEST(ApplyParameterLine, BlankLineIsKeptAndLeavesNoList) {
    suite::gSlParams = StringList{"de una carga anterior"};
    suite::gStParHpv = "   ";
    applyParameterLine();
    EXPECT_EQ(suite::gStParHpv, "   ");
    EXPECT_FALSE(suite::gSlParams.has_value());
}

// The global is both input and output: after the call it holds the filter without its quotes, and
// the full line can no longer be read from it.
TEST(ApplyParameterLine, LineBecomesListAndFilterText) {
    suite::gStParHpv = "p1 \"AND COD_EMPL = 10\" p2";
    applyParameterLine();
    ASSERT_TRUE(suite::gSlParams.has_value());
    EXPECT_EQ(suite::gSlParams->lines(), (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(suite::gStParHpv, "AND COD_EMPL = 10");
}

}  // namespace
}  // namespace zd::module::host
