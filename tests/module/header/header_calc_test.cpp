// The header's derived values: names from the reference tables, the category value, the
// contracted hours in both ways of totalling and the paid hours.
#include "header_fixture.h"
#include "platform/core/text.h"
#include "platform/db/data_source.h"

namespace zd::test {
namespace {

using HeaderCalc = HeaderTest;

// Providers that a full header must ask exactly once each; they make up five of the ten requests
// counted below.
const std::vector<std::string> kTeacherProviders = {"DtsPBiEmple", "DtsPBiCargo", "DtsPGnCcost",
                                                    "DtsPNmTnomi", "DtsPNmDcado"};

// Drops trailing blanks only, so text padded to its column width compares equal while a leading
// blank still shows as a difference.
std::string shown(const Value& v) {
    return trimRight(v.asString());
}

// Each code in this row has a reference row, so no derived name may stay empty. The row is
// inserted before the header opens, since opening is what reads it.
TEST_F(HeaderCalc, showsEveryNameAndTheCategoryValueOfAFullHeader) {
    exec(
        "INSERT INTO NM_DHODO (COD_EMPR, COD_EMPL, NRO_CONT, COD_CARG, COD_CCOS, COD_TNOM,"
        " COD_CADO, COD_CENT, COD_AREA, COD_DPTO)"
        " VALUES (1, 79123456, '9', 'DOC01', 10, 1, 3, 'C01', 'A01', 'D01')");
    header().open();

    const std::vector<std::pair<const char*, const char*>> names = {
        {"DtfNmbDocente", "ANA MARÍA"},
        {"DtfApeDocente", "ROJAS PÉREZ"},
        {"DtfCodInte", "D0001"},
        {"DtfNmbCargo", "Docente de cátedra"},
        {"DtfNmbCCosto", "Sede Norte"},
        {"DtfNmbClaseNomina", "Quincenal"},
        {"DtfNmbCategoria", "Asistente"},
        {"DtfNomCent", "Centro Principal"},
        {"DtfNomArea", "Área de Ciencias Básicas"},
        {"DtfNomDepartamento", "Departamento de Matemáticas"},
    };
    for (const auto& [field, name] : names) EXPECT_EQ(shown(value(field)), name) << field;
    // Compared as a number, not as text, so the half is checked too.
    EXPECT_EQ(value("DtfValCate"), Value(21500.5));
}

// Department D01 does exist, but under area A01. Combined with A99 it finds nothing, which is why
// its name is expected to be null along with the others.
TEST_F(HeaderCalc, leavesTheNameOfACodeWithoutReferenceRowEmpty) {
    exec(
        "INSERT INTO NM_DHODO (COD_EMPR, COD_EMPL, NRO_CONT, COD_CARG, COD_CCOS, COD_TNOM,"
        " COD_CADO, COD_CENT, COD_AREA, COD_DPTO)"
        " VALUES (1, 11111111, '9', 'XX', 99, 9, 9, 'C99', 'A99', 'D01')");
    header().open();
    for (const char* field : {"DtfNmbDocente", "DtfApeDocente", "DtfCodInte", "DtfNmbCargo",
                              "DtfNmbCCosto", "DtfNmbClaseNomina", "DtfValCate", "DtfNmbCategoria",
                              "DtfNomCent", "DtfNomArea", "DtfNomDepartamento"})
        EXPECT_TRUE(value(field).isNull()) << field;
}

// The limit counts characters, not bytes: the expected text has two accented letters, so its 60
// characters take 62 bytes in UTF-8. A cut by bytes would end earlier and could split a letter.
TEST_F(HeaderCalc, cutsA90CharacterCostCentreNameTo60) {
    exec(
        "INSERT INTO NM_DHODO (COD_EMPR, COD_EMPL, NRO_CONT, COD_CCOS) VALUES (1, 79123456, '9', "
        "20)");
    header().open();
    EXPECT_EQ(text("DtfNmbCCosto"), "Sede Centro de Formación Avanzada en Ciencias de la Educació");
    EXPECT_EQ(charCount(text("DtfNmbCCosto")), 60u);
}

// Three codes and the names they must show. An empty code means the column is NULL, and an empty
// name means nothing may be shown.
struct PlaceCase {
    const char* centre;
    const char* area;
    const char* department;
    const char* centreName;
    const char* areaName;
    const char* departmentName;
};

class HeaderCalcPlaces : public HeaderTest, public ::testing::WithParamInterface<PlaceCase> {};

// A department is found by its area and its own code together, so it needs both; the centre and
// the area each depend on their own code alone.
TEST_P(HeaderCalcPlaces, namesTheCentreAreaAndDepartmentOfTheArea) {
    const PlaceCase& c = GetParam();
    // Testing the first character tells an empty code from a filled one, and an empty one is bound
    // as NULL rather than as a zero-length text.
    exec(
        "INSERT INTO NM_DHODO (COD_EMPR, COD_EMPL, NRO_CONT, COD_CENT, COD_AREA, COD_DPTO)"
        " VALUES (1, 79123456, '9', :c, :a, :d)",
        {{"c", DataType::String, *c.centre ? Value(c.centre) : Value()},
         {"a", DataType::String, *c.area ? Value(c.area) : Value()},
         {"d", DataType::String, *c.department ? Value(c.department) : Value()}});
    header().open();
    EXPECT_EQ(text("DtfNomCent"), c.centreName);
    EXPECT_EQ(text("DtfNomArea"), c.areaName);
    EXPECT_EQ(text("DtfNomDepartamento"), c.departmentName);
}

INSTANTIATE_TEST_SUITE_P(
    Codes, HeaderCalcPlaces,
    ::testing::Values(
        PlaceCase{"C01", "A01", "D01", "Centro Principal", "Área de Ciencias Básicas",
                  "Departamento de Matemáticas"},
        PlaceCase{"C01", "", "D01", "Centro Principal", "", ""},  // department without area
        PlaceCase{"", "A01", "", "", "Área de Ciencias Básicas", ""},
        PlaceCase{"C01", "A99", "D01", "Centro Principal", "", ""},  // department of another area
        PlaceCase{"", "", "", "", "", ""}));

// The names and totals that depend on the teacher must go blank when the teacher does, even though
// their own codes are still in the header.
TEST_F(HeaderCalc, clearingTheTeacherEmptiesWhatReadsItWithoutARequestAndKeepsThePlaces) {
    startNewHeader();
    header().setFieldValue("COD_EMPL", kTwoContracts);  // copies contract, position, ...
    header().setFieldValue("COD_CENT", "C01");
    header().setFieldValue("COD_AREA", "A01");
    header().setFieldValue("COD_DPTO", "D01");
    ASSERT_EQ(shown(value("DtfNmbDocente")), "ANA MARÍA");

    // The log is emptied after the setup, so what it holds afterwards was caused by clearing the
    // teacher or by reading the fields.
    recording.requests.clear();
    header().fieldByName("COD_EMPL").clear();  // codes still filled
    // These two checks keep the test meaningful: had the codes been cleared as well, the null
    // names below would prove nothing about the teacher.
    ASSERT_FALSE(value("COD_CARG").isNull());
    ASSERT_FALSE(value("COD_CADO").isNull());
    EXPECT_EQ(recording.requests.size(), 0u) << "no teacher: no teacher query, no total";
    for (const char* field :
         {"DtfNmbDocente", "DtfApeDocente", "DtfCodInte", "DtfNmbCargo", "DtfNmbCCosto",
          "DtfNmbClaseNomina", "DtfValCate", "DtfTotHcon", "DtfTotHpag"})
        EXPECT_TRUE(value(field).isNull()) << field;
    // Centre, area and department do not read the teacher, so their names stay.
    EXPECT_EQ(text("DtfNomCent"), "Centro Principal");
    EXPECT_EQ(text("DtfNomArea"), "Área de Ciencias Básicas");
    EXPECT_EQ(text("DtfNomDepartamento"), "Departamento de Matemáticas");
}

// A code typed while editing: only the name that reads it is looked up, at once, and the
// data source hears of the code and of the name (grids and edits repaint).
TEST_F(HeaderCalc, aChangedCodeLooksUpOnlyItsOwnNameAndNotifiesIt) {
    exec(
        "INSERT INTO NM_DHODO (ACT_USUA, ACT_HORA, ACT_ESTA, COD_EMPR, COD_EMPL, NRO_CONT,"
        " COD_CARG, COD_CCOS, COD_TNOM, FEC_REIN, PER_ACAD, FEC_VENC, COD_CADO, IND_ACTI,"
        " COD_CENT, COD_AREA, COD_DPTO) VALUES ('PRUEBA', " +
        day(2024, 1, 15) + ", 'A', 1, 79123456, '9', 'DOC01', 10, 1, " + day(2024, 1, 15) +
        ", '1', " + day(2024, 12, 14) + ", 3, 'A', 'C01', 'A01', 'D01')");
    header().open();
    header().edit();
    db::DataSource source(&header());
    std::vector<std::string> notified;
    // A notification without a field is recorded as an empty name, so it would show up as an extra
    // entry in the exact comparison below.
    const Subscription listening = source.addDataListener(
        [&](db::Field* f) { notified.push_back(f ? f->name() : std::string()); });
    recording.requests.clear();

    // The code is validated and its name shown from one lookup, hence a single request in total.
    // The listener must hear of the code first and of the name after it.
    header().setFieldValue("COD_CARG", "COORD");
    EXPECT_EQ(shown(value("DtfNmbCargo")), "Coordinador académico");
    EXPECT_EQ(recording.countOf("DtsPBiCargo"), 1);
    EXPECT_EQ(recording.requests.size(), 1u) << "the check and the name share the lookup";
    EXPECT_EQ(notified, (std::vector<std::string>{"COD_CARG", "DtfNmbCargo"}));

    recording.requests.clear();
    // Posting needs a change, and this one touches no code, so a name lookup during the save could
    // only be a needless recalculation.
    header().setFieldValue("HOR_SEMA", 12);  // read by no derived field
    header().post();
    EXPECT_EQ(recording.countOf("apply NM_DHODO"), 1);
    // Searches each statement for a NOM_ column, in upper case so that the spelling of the SQL
    // does not matter.
    for (const auto& request : recording.requests)
        EXPECT_EQ(upperCase(request.sql).find("NOM_"), std::string::npos)
            << "the save looks up no name: " << request.sql;
    // The name looked up while editing is still there after the save.
    EXPECT_EQ(shown(value("DtfNmbCargo")), "Coordinador académico");
}

// The ten requests are one for each of the five teacher providers plus five through the general
// query. A new derived field that needs its own lookup changes these counts.
TEST_F(HeaderCalc, sendsTenRequestsForAFullHeader) {
    exec(
        "INSERT INTO NM_DHODO (COD_EMPR, COD_EMPL, NRO_CONT, COD_CARG, COD_CCOS, COD_TNOM,"
        " COD_CADO, COD_CENT, COD_AREA, COD_DPTO) VALUES"
        " (1, 79123456, '10', 'COORD', 20, 2, 4, NULL, NULL, NULL),"
        " (1, 79123456, '9', 'DOC01', 10, 1, 3, 'C01', 'A01', 'D01')");
    header().open();
    recording.requests.clear();
    // Rows count from 0, so this is the second one, contract "9" with position DOC01. It is not
    // the current row after opening, and the log was just emptied, so the count covers this row
    // alone.
    header().forRow(1, [&] { EXPECT_EQ(shown(value("DtfNmbCargo")), "Docente de cátedra"); });
    for (const std::string& provider : kTeacherProviders)
        EXPECT_EQ(recording.countOf(provider), 1) << provider;
    EXPECT_EQ(recording.countOf("DtsPGeneral"), 5) << "four names and the plain sum";
    EXPECT_EQ(recording.requests.size(), 10u);

    recording.requests.clear();
    header().forRow(1, [] {});  // a repaint
    // Moving the cursor onto the row must not compute it again either. Only the general and
    // teacher providers are counted here.
    header().next();
    header().forRow(1, [] {});
    EXPECT_EQ(recording.countOf("DtsPGeneral") + recording.countOf("DtsPBiEmple"), 0)
        << "a row already computed is shown without a lookup";
}

// Lines of one contract: (subject, group, cost centre, subgroup, cycle, shift, HOR_CONT).
struct Line {
    // Group, cost centre, cycle and shift are the same in all inserted lines, so subject and
    // subgroup alone decide which lines form one group.
    const char* subject;
    const char* subgroup;
    // A Value rather than an int, so that a line can have NULL hours.
    Value hours;
};

// Group maxima give 6 for M1, the larger of 4 and 6, plus 3 for M2, which is 9; the plain sum
// gives 4 + 6 + 3 = 13.
const std::vector<Line> kExample = {
    {"M1", "01", Value(4)}, {"M1", "01", Value(6)}, {"M2", "01", Value(3)}};
const std::vector<Line> kNoLines = {};
// Subgroup 02 of M1 is a group of its own whose only line has no contracted hours.
const std::vector<Line> kGroupWithoutHours = {{"M1", "01", Value(4)}, {"M1", "02", Value()}};
// Two groups whose hours are all NULL. They total 0, unlike a contract without lines, which has no
// group at all.
const std::vector<Line> kNoHours = {{"M1", "01", Value()}, {"M2", "01", Value()}};

struct TotalCase {
    const char* name;
    // Only an upper-case S selects group maxima; the cases with "0", an empty text and a
    // lower-case s expect the plain sum.
    const char* valEan;
    const std::vector<Line>* lines;
    // Subtracted from the contracted total to give the paid hours. Null here makes the paid hours
    // null, while the contracted total is still shown.
    Value balance;     // HOR_SALD
    Value contracted;  // DtfTotHcon
    // May be negative: 9 contracted hours with a balance of 12 give -3.
    Value paid;        // DtfTotHpag
};

class HeaderCalcTotals : public HeaderTest, public ::testing::WithParamInterface<TotalCase> {};

TEST_P(HeaderCalcTotals, totalsContractedAndPaidHours) {
    const TotalCase& c = GetParam();
    // The mode is set before the header opens, so that the totals are worked out with it.
    dm->gStValEan = c.valEan;
    exec(
        "INSERT INTO NM_DHODO (COD_EMPR, COD_EMPL, NRO_CONT, HOR_SALD) VALUES (1, 79123456, '9', "
        ":s)",
        {{"s", DataType::Float, c.balance}});
    // One statement serves the lines of the case and the foreign lines below; company and contract
    // are parameters for that reason.
    const std::string line =
        "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, COD_ASIG, COD_GRUP, COD_CCOS,"
        " COD_SUBG, NUM_CICL, NOM_JORN, HOR_CONT) VALUES (:e, 79123456, :n, :a, 'G1', 10, :s, "
        "'C1', 'D', :h)";
    for (const Line& l : *c.lines)
        exec(line, {{"e", DataType::SmallInt, Value(1)},
                    {"n", DataType::String, Value("9")},
                    {"a", DataType::String, Value(l.subject)},
                    {"s", DataType::String, Value(l.subgroup)},
                    {"h", DataType::SmallInt, l.hours}});
    // Lines of another contract and of another company never count.
    exec(line, {{"e", DataType::SmallInt, Value(1)},
                {"n", DataType::String, Value("10")},
                {"a", DataType::String, Value("M9")},
                {"s", DataType::String, Value("01")},
                {"h", DataType::SmallInt, Value(50)}});
    // The 70 hours here and the 50 above are larger than any expected total, so counting either
    // line would change the result in both modes.
    exec(line, {{"e", DataType::SmallInt, Value(2)},
                {"n", DataType::String, Value("9")},
                {"a", DataType::String, Value("M9")},
                {"s", DataType::String, Value("01")},
                {"h", DataType::SmallInt, Value(70)}});

    header().open();
    EXPECT_EQ(value("DtfTotHcon"), c.contracted);
    EXPECT_EQ(value("DtfTotHpag"), c.paid);
}

// Without lines the modes differ: group maxima give null for both totals, while the plain sum
// gives 0 and so 0 - 2 = -2 paid hours. A group without hours adds 0 to the others: 4 + 0 = 4,
// less a balance of 1 is 3. A balance of 2.25 leaves 13 - 2.25 = 10.75, with no rounding.
INSTANTIATE_TEST_SUITE_P(
    Modes, HeaderCalcTotals,
    ::testing::Values(
        TotalCase{"groupMaxima", "S", &kExample, Value(2.0), Value(9.0), Value(7.0)},
        TotalCase{"plainSum", "0", &kExample, Value(2.0), Value(13.0), Value(11.0)},
        TotalCase{"emptyFlagIsPlainSum", "", &kExample, Value(2.0), Value(13.0), Value(11.0)},
        TotalCase{"lowerCaseFlagIsPlainSum", "s", &kExample, Value(2.0), Value(13.0), Value(11.0)},
        TotalCase{"fractionalBalanceNotRounded", "0", &kExample, Value(2.25), Value(13.0),
                  Value(10.75)},
        TotalCase{"balanceAboveTotalIsNegative", "S", &kExample, Value(12.0), Value(9.0),
                  Value(-3.0)},
        TotalCase{"noBalanceGroupMaxima", "S", &kExample, Value(), Value(9.0), Value()},
        TotalCase{"noBalancePlainSum", "0", &kExample, Value(), Value(13.0), Value()},
        TotalCase{"noLinesGroupMaxima", "S", &kNoLines, Value(2.0), Value(), Value()},
        TotalCase{"noLinesPlainSum", "0", &kNoLines, Value(2.0), Value(0.0), Value(-2.0)},
        TotalCase{"groupWithoutHoursCountsZero", "S", &kGroupWithoutHours, Value(1.0), Value(4.0),
                  Value(3.0)},
        TotalCase{"allGroupsWithoutHours", "S", &kNoHours, Value(0.0), Value(0.0), Value(0.0)},
        TotalCase{"linesWithoutHoursPlainSum", "0", &kNoHours, Value(0.0), Value(0.0), Value(0.0)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zd::test
