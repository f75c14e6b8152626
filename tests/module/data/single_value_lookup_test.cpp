// The single-value lookup: how its text and date parameters are composed, and what it
// returns from the database.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "module/data/data_module_fixture.h"
#include "platform/core/error.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"
#include "suite/services/session.h"

namespace zd::test {
namespace {

using Keys = std::vector<std::string>;

// One call of composeLookup and its expected result. Keys and values pair up by position: the
// first value belongs to the first field.
struct CompositionCase {
    const char* what;
    std::string columns, table;
    Keys fields, values;
    // Compared character by character, blanks included, so a change in spacing alone fails the
    // case.
    std::string sql;
    // The date texts without their quotes, in parameter order: the first entry belongs to :Param1,
    // the second to :Param2. Empty when no literal was taken as a date.
    std::vector<std::string> dates;
};

// Company 1 is current.
const std::vector<CompositionCase> compositionCases = {
    {"quoted codes; two blanks before the company condition",
     "NOM_DPTO",
     "NM_DPTDO",
     {"COD_AREA", "COD_DPTO"},
     {"'A01'", "'D02'"},
     "SELECT NOM_DPTO FROM NM_DPTDO WHERE COD_AREA = 'A01' AND COD_DPTO = 'D02' AND  "
     "COD_EMPR = 1",
     {}},
    {"a quoted date becomes parameter 1",
     "COD_ASIG",
     "NM_DDHOD",
     {"FEC_FINA"},
     {"'15/06/2024'"},
     "SELECT COD_ASIG FROM NM_DDHOD WHERE FEC_FINA = :Param1 AND  COD_EMPR = 1",
     {"15/06/2024"}},
    {"a quoted text that is no date stays a literal",
     "NOM_ASIG",
     "NM_DASIG",
     {"COD_ASIG"},
     {"'31/02/2024'"},
     "SELECT NOM_ASIG FROM NM_DASIG WHERE COD_ASIG = '31/02/2024' AND  COD_EMPR = 1",
     {}},
    {"blanks around a quoted date do not hide it",
     "COD_ASIG",
     "NM_DDHOD",
     {"FEC_FINA"},
     {"  '15/06/2024' "},
     "SELECT COD_ASIG FROM NM_DDHOD WHERE FEC_FINA = :Param1 AND  COD_EMPR = 1",
     {"15/06/2024"}},
    {"a number keeps its trailing blanks",
     "NOM_CCOS",
     "GN_CCOST",
     {"COD_CCOS"},
     {"10  "},
     "SELECT NOM_CCOS FROM GN_CCOST WHERE COD_CCOS = 10   AND  COD_EMPR = 1",
     {}},
    {"a COD_EMPR key suppresses the company condition",
     "NOM_EMPL",
     "BI_EMPLE",
     {"COD_EMPR", "COD_EMPL"},
     {"3", "79123456"},
     "SELECT NOM_EMPL FROM BI_EMPLE WHERE COD_EMPR = 3 AND COD_EMPL = 79123456",
     {}},
    {"a lower-case cod_empr key does not",
     "NOM_EMPL",
     "BI_EMPLE",
     {"cod_empr"},
     {"3"},
     "SELECT NOM_EMPL FROM BI_EMPLE WHERE cod_empr = 3 AND  COD_EMPR = 1",
     {}},
    // Found by fuzzing: a typed value must not lift the company restriction.
    {"a value holding the letters COD_EMPR keeps it",
     "NOM_CENT",
     "NM_CENDO",
     {"COD_CENT"},
     {"'X'' OR COD_EMPR <> ''0'"},
     "SELECT NOM_CENT FROM NM_CENDO WHERE COD_CENT = 'X'' OR COD_EMPR <> ''0' AND  COD_EMPR = 1",
     {}},
    {"COD_EMPR in the column list suppresses it too",
     "COD_EMPR, NOM_EMPR",
     "GN_EMPRE",
     {"NIT_EMPR"},
     {"'899123456'"},
     "SELECT COD_EMPR, NOM_EMPR FROM GN_EMPRE WHERE NIT_EMPR = '899123456'",
     {}},
    {"no keys",
     "NOM_EMPR",
     "GN_EMPRE",
     {},
     {},
     "SELECT NOM_EMPR FROM GN_EMPRE WHERE  COD_EMPR = 1",
     {}},
    {"no keys and COD_EMPR named: no condition at all",
     "MAX(COD_EMPR)",
     "GN_EMPRE",
     {},
     {},
     "SELECT MAX(COD_EMPR) FROM GN_EMPRE",
     {}},
    {"a free condition with a date range",
     "SUM(HOR_CONT)",
     "NM_DDHOD",
     {"FEC_FINA"},
     {"BETWEEN '01/01/2024' AND '30/06/2024'"},
     "SELECT SUM(HOR_CONT) FROM NM_DDHOD WHERE FEC_FINA BETWEEN :Param1 AND :Param2 AND  "
     "COD_EMPR = 1",
     {"01/01/2024", "30/06/2024"}},
    {"a free condition with a doubled quote is kept",
     "COD_EMPL",
     "BI_EMPLE",
     {"APE_EMPL"},
     {"LIKE 'O''NEIL%'"},
     "SELECT COD_EMPL FROM BI_EMPLE WHERE APE_EMPL LIKE 'O''NEIL%' AND  COD_EMPR = 1",
     {}},
    {"an unclosed quote is kept as it stands",
     "COD_EMPL",
     "BI_EMPLE",
     {"APE_EMPL"},
     {"LIKE 'ABC"},
     "SELECT COD_EMPL FROM BI_EMPLE WHERE APE_EMPL LIKE 'ABC AND  COD_EMPR = 1",
     {}},
};

// SetUp made company 1 current, which is where COD_EMPR = 1 in the expected texts comes from. For
// '15/06/2024' the literal is replaced by :Param1 and its text moves to dateTexts, while
// '31/02/2024' does not exist in the calendar and stays in the SQL. Failed expectations do not
// stop the loop, so one run reports all the differing cases.
TEST_F(DataModuleTest, lookupComposition) {
    for (const CompositionCase& c : compositionCases) {
        SCOPED_TRACE(c.what);
        const auto lookup = dm.composeLookup(c.columns, c.table, c.fields, c.values);
        EXPECT_EQ(lookup.sql, c.sql);
        EXPECT_EQ(lookup.dateTexts, c.dates);
    }
}

// A key needs a value with something in it: a list shorter than the keys and a value of blanks are
// both refused with Error.
TEST_F(DataModuleTest, lookupCompositionRefusesWhatCannotBeComposed) {
    EXPECT_THROW(dm.composeLookup("NOM_EMPL", "BI_EMPLE", {"COD_EMPL"}, {}), Error);
    EXPECT_THROW(dm.composeLookup("NOM_EMPL", "BI_EMPLE", {"COD_EMPL"}, {"   "}), Error);

    // Builds IN ('1/01/2024', '2/01/2024', and so on up to '20/01/2024', still without the closing
    // parenthesis, so that each call below can end the list its own way. The first nine days have
    // one digit and must count as dates too.
    std::string twentyDates = "IN (";
    for (int i = 1; i <= 20; ++i)
        twentyDates += (i > 1 ? ", '" : "'") + std::to_string(i) + "/01/2024'";
    // Twenty dates are the most a lookup takes; the twenty-first, added below, is refused.
    EXPECT_EQ(dm.composeLookup("1", "NM_DDHOD", {"FEC_FINA"}, {twentyDates + ")"}).dateTexts.size(),
              20u);
    EXPECT_THROW(dm.composeLookup("1", "NM_DDHOD", {"FEC_FINA"}, {twentyDates + ", '21/01/2024')"}),
                 Error);
}

// A text is a date only as day/month/year with a day that exists; a value that already is a
// DateTime passes as well. Year-first text, a code and null are not dates. The method is static,
// so no database or fixture is needed.
TEST(EsFecha, readsTheShortDateFormat) {
    EXPECT_TRUE(module::DataModuleCore::EsFecha(Value("15/06/2024")));
    EXPECT_TRUE(module::DataModuleCore::EsFecha(Value(DateTime::fromDate(2024, 6, 15))));
    EXPECT_FALSE(module::DataModuleCore::EsFecha(Value("2024-06-15")));
    EXPECT_FALSE(module::DataModuleCore::EsFecha(Value("31/02/2024")));
    EXPECT_FALSE(module::DataModuleCore::EsFecha(Value("MAT101")));
    EXPECT_FALSE(module::DataModuleCore::EsFecha(Value()));
}

// Only the first column comes back as the result, but the general query stays open on the row
// found, so a caller can read the remaining columns from it without a second request.
TEST_F(DataModuleTest, lookupReturnsTheFirstColumnAndKeepsTheRow) {
    const Value name =
        dm.ConsultarValor("NOM_EMPL, APE_EMPL", "BI_EMPLE", {"COD_EMPL"}, {"79123456"});
    EXPECT_EQ(trim(name.asString()), "CARLOS ANDRÉS");
    EXPECT_EQ(trim(generalQuery.fieldValue("APE_EMPL").asString()), "PÉREZ GÓMEZ");

    // The company is read at the time of each call, so changing the tag is enough to make the same
    // key find another row.
    suite::application().tag = 3;  // the same teacher in another company
    EXPECT_EQ(
        trim(dm.ConsultarValor("NOM_EMPL", "BI_EMPLE", {"COD_EMPL"}, {"79123456"}).asString()),
        "CARLOS");
}

// A missing row is a normal outcome: the caller gets null rather than an exception, and the
// dataset is left open and empty.
TEST_F(DataModuleTest, lookupWithoutRowIsNull) {
    EXPECT_TRUE(dm.ConsultarValor("NOM_EMPL", "BI_EMPLE", {"COD_EMPL"}, {"1"}).isNull());
    EXPECT_TRUE(generalQuery.active());
}

TEST_F(DataModuleTest, lookupSendsDatesAsTypedParameters) {
    // The range takes in line G1 of 15 June with 4 hours and G2 of 31 May with 2, which makes 6;
    // G3 ends on 6 December and its 3 hours stay out.
    const Value total = dm.ConsultarValor("SUM(HOR_CONT)", "NM_DDHOD", {"NRO_CONT", "FEC_FINA"},
                                          {"'10'", "BETWEEN '01/01/2024' AND '30/06/2024'"});
    EXPECT_EQ(total.asInteger(), 6);
    // The test stops here on a wrong count, because the next lines index both parameters.
    ASSERT_EQ(generalQuery.params().count(), 2);
    EXPECT_EQ(generalQuery.params()[0].dataType(), DataType::DateTime);
    // The text 30/06/2024 must arrive as day 30 of month 6, converted to a date and not sent as
    // text.
    EXPECT_EQ(generalQuery.params()[1].value().asDateTime(), DateTime::fromDate(2024, 6, 30));

    // The same general query is used again, so its parameter list has to shrink from two entries
    // to one.
    EXPECT_EQ(
        trim(dm.ConsultarValor("COD_GRUP", "NM_DDHOD", {"FEC_FINA"}, {"'31/05/2024'"}).asString()),
        "G2");
    EXPECT_EQ(generalQuery.params().count(), 1);

    // A later lookup without dates sends no stale parameter.
    dm.ConsultarValor("NOM_EMPR", "GN_EMPRE", {}, {});
    EXPECT_EQ(generalQuery.params().count(), 0);
}

TEST_F(DataModuleTest, lookupFailureLeavesTheGeneralQueryClosed) {
    // This first lookup opens the general query, so that finding it closed at the end shows the
    // failed lookup closed it, not that it was never open.
    dm.ConsultarValor("NOM_EMPR", "GN_EMPRE", {}, {});
    ASSERT_TRUE(generalQuery.active());
    EXPECT_THROW(dm.ConsultarValor("NOM_XXXX", "NM_NOEXI", {}, {}), Error);
    EXPECT_FALSE(generalQuery.active());
}

// The link carries a connection but no general query, and ConsultarValor needs that dataset to run
// its SQL and keep the row.
TEST_F(DataModuleTest, lookupWithoutGeneralQueryIsAnError) {
    const module::DataModulePtr other = module::makeDataModule();
    module::linkToForm(*other, {.DCOMCnction = &DCOMCnction});
    EXPECT_THROW(module::partOf<module::DataModuleCore>(*other).ConsultarValor("NOM_EMPR",
                                                                               "GN_EMPRE", {}, {}),
                 Error);
}

}  // namespace
}  // namespace zd::test
