/*
 * Asks the report's variable function for one name at a time and checks its answer against the
 * current header and line. The parameterized cases place the data sets first and then ask, since
 * the answers depend on where those sets stand; the last test covers variables taken from the
 * session instead.
 */
#include <gtest/gtest.h>

#include "module/report/report_variables.h"
#include "platform/core/format_settings.h"
#include "report_fixture.h"

namespace zd::test {
namespace {

struct VariableCase {
    const char* name;
    double teacher;
    int line;  // 1-based row of the header's lines; 0: leave it on the first
    Value expected;
};

class ReportVariable : public ReportTest, public ::testing::WithParamInterface<VariableCase> {};

// The header is chosen before the line, because the line number counts within that header's own
// lines.
TEST_P(ReportVariable, AnswersFromTheCurrentHeaderAndLine) {
    const VariableCase& c = GetParam();
    openHeader(c.teacher);
    if (c.line > 0) dm->QryNmDdhod.setRecNo(c.line);
    // A starting text that no variable gives tells a name that was not recognised, which leaves it
    // in place, from one answered with an empty value.
    Value value("sin tocar");
    module::frxRptDiZoduvGetValue(*dm, c.name, value);
    EXPECT_EQ(value, c.expected) << value.asString();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportVariable,
    ::testing::Values(
        VariableCase{"gStDocente", kAcademic, 0, Value("JORGE ENRIQUE PARRA DÍAZ")},
        VariableCase{"gStIndActi", kAcademic, 0, Value("Activo")},
        VariableCase{"gStIndActi", kNoLines, 0, Value()},
        VariableCase{"gStDiaSema", kAcademic, 1, Value()},  // day code "9"
        VariableCase{"gStDiaSema", kAcademic, 2, Value("Lunes")},
        VariableCase{"gStNomAsig", kAcademic, 2, Value("MAT101 Cálculo diferencial")},
        VariableCase{"gBoPrintDetailData", kAcademic, 1, Value(false)},
        VariableCase{"gBoPrintDetailData", kAcademic, 2, Value(true)},
        VariableCase{"gBoPrintDetailData", kNoLines, 0, Value(true)},  // no line at all
        VariableCase{"gSmCodEmpr", kAcademic, 0, Value(1)},
        VariableCase{"gStCodUsua", kAcademic, 0, Value("PRUEBA")},
        VariableCase{"gStdocente", kAcademic, 0, Value("sin tocar")},  // names are case-sensitive
        VariableCase{"gStOtra", kAcademic, 0, Value("sin tocar")}));

// The expected format is read from the current settings, so the test does not depend on a
// particular date format.
TEST_F(ReportTest, SessionVariablesFollowTheProgramAndTheDateFormat) {
    suite::gStNombProg = "ZDiZoduv";
    Value program, format;
    module::frxRptDiZoduvGetValue(*dm, "gStNomProg", program);
    module::frxRptDiZoduvGetValue(*dm, "gStDateFormat", format);
    EXPECT_EQ(program, Value("ZDiZoduv"));
    EXPECT_EQ(format, Value(formatSettings().shortDate));
}

}  // namespace
}  // namespace zd::test
