// The checks bound to the header's fields: what each accepts, what it refuses with which
// message, and that a refusal leaves the field and the editing state as they were.
#include "header_fixture.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"

namespace zd::test {
namespace {

using HeaderChecks = HeaderTest;

const std::string kNoTeacher = "Tiene que Primero Seleccionar un Docente.";
// The same text answers an unknown code, an empty one, and a tree of another company or
// application; only an inactive tree has a message of its own.
const std::string kNoTree = "Codigo de Arbol No Existe en la Base de Datos!!!";

// One assignment: the proposed value, and the message of its refusal ("" = accepted).
struct AssignCase {
    const char* field;
    Value proposed;
    std::string message;
};

// Gives failed cases a readable form: the test framework finds this operator when it prints a
// parameter, and expectAssignment uses it for its trace.
std::ostream& operator<<(std::ostream& out, const AssignCase& c) {
    return out << c.field << " = '" << c.proposed.asString() << "'";
}

// Assigns the proposed value and checks the outcome: the message, the field's value after it
// (the proposed value when accepted, the previous one when refused) and the editing state.
void expectAssignment(db::DataSet& header, const AssignCase& c) {
    SCOPED_TRACE(::testing::PrintToString(c));
    // Both are read before the assignment, because a refusal must bring back exactly this value
    // and leave exactly this state.
    const Value before = header.fieldValue(c.field);
    const db::DataSetState state = header.state();
    std::string message;
    // An accepted assignment leaves the message empty, so the single comparison below catches a
    // missing refusal, an unexpected one and a wrong text.
    try {
        header.setFieldValue(c.field, c.proposed);
    } catch (const Error& e) {
        message = e.message();
    }
    EXPECT_EQ(message, c.message);
    const Value after = header.fieldValue(c.field);
    if (c.message.empty()) {
        // Compared as text without trailing blanks, so neither column padding nor the numeric type
        // in which the field keeps the value matters.
        EXPECT_EQ(trimRight(after.asString()), trimRight(c.proposed.asString()));
    } else {
        EXPECT_EQ(after, before);
    }
    EXPECT_EQ(header.state(), state);
}

// --- Position, cost centre, payroll class and category --------------------------------------

class HeaderChecksCodes : public HeaderTest, public ::testing::WithParamInterface<AssignCase> {};

// The teacher is chosen first because position, cost centre and payroll class are refused without
// one. Choosing also fills these codes from the contract, so a refused code has a real previous
// value to fall back to.
TEST_P(HeaderChecksCodes, acceptKnownAndEmptyCodesOfTheCompanyOnceATeacherIsChosen) {
    startNewHeader();
    header().setFieldValue("COD_EMPL", kTwoContracts);
    expectAssignment(header(), GetParam());
}

// Each field gets a known code, an unknown one and null. Null is accepted because a chosen teacher
// may have the code removed. Category 5 exists, but only in company 2, so it counts as unknown
// here.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderChecksCodes,
    ::testing::Values(AssignCase{"COD_CARG", Value("COORD"), ""},
                      AssignCase{"COD_CARG", Value("XX"), "El Cargo [XX] ... No Existe."},
                      AssignCase{"COD_CARG", Value(), ""}, AssignCase{"COD_CCOS", Value(20), ""},
                      AssignCase{"COD_CCOS", Value(99), "El Centro de Costo [99] ... No Existe."},
                      AssignCase{"COD_CCOS", Value(), ""}, AssignCase{"COD_TNOM", Value(2), ""},
                      AssignCase{"COD_TNOM", Value(7), "La Clase de Nómina [7] ... No Existe."},
                      AssignCase{"COD_TNOM", Value(), ""}, AssignCase{"COD_CADO", Value(4), ""},
                      AssignCase{"COD_CADO", Value(5),
                                 "La Categoría [5] ... No Existe."},  // company 2's
                      AssignCase{"COD_CADO", Value(), ""}));

class HeaderChecksWithoutTeacher : public HeaderTest,
                                   public ::testing::WithParamInterface<AssignCase> {};

// Without a teacher even null is refused, so the teacher check comes before the acceptance of an
// empty code. The category is the exception and accepts both its code and null.
TEST_P(HeaderChecksWithoutTeacher, refusePositionCostCentreAndPayrollClassEvenEmptied) {
    startNewHeader();
    // Guards the precondition: if a new header came with a teacher, the refusals below would test
    // something else.
    ASSERT_TRUE(value("COD_EMPL").isNull());
    expectAssignment(header(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, HeaderChecksWithoutTeacher,
                         ::testing::Values(AssignCase{"COD_CARG", Value("DOC01"), kNoTeacher},
                                           AssignCase{"COD_CARG", Value(), kNoTeacher},
                                           AssignCase{"COD_CCOS", Value(10), kNoTeacher},
                                           AssignCase{"COD_CCOS", Value(), kNoTeacher},
                                           AssignCase{"COD_TNOM", Value(1), kNoTeacher},
                                           AssignCase{"COD_TNOM", Value(), kNoTeacher},
                                           AssignCase{"COD_CADO", Value(3),
                                                      ""},  // the category needs no teacher
                                           AssignCase{"COD_CADO", Value(), ""}));

// Cost centre 20 is valid, so the only reason to refuse it is that the query cannot run. The field
// keeps the 10 copied from contract 9, and the header stays in insert state.
TEST_F(HeaderChecks, aFailedReferenceQueryRefusesTheValueWithItsOwnMessage) {
    startNewHeader();
    header().setFieldValue("COD_EMPL", kTwoContracts);
    DCOMCnction.attach(nullptr);  // the application server is gone
    const std::string message = refusal([&] { header().setFieldValue("COD_CCOS", 20); });
    // Reconnected before the expectations, so that nothing after this point runs without a server,
    // even when one of them fails.
    DCOMCnction.attach(&recording);
    EXPECT_FALSE(message.empty());
    EXPECT_EQ(value("COD_CCOS"), Value(10));
    EXPECT_EQ(header().state(), db::DataSetState::Insert);
}

// --- Teacher -------------------------------------------------------------------------------

struct TeacherCase {
    const char* name;
    std::vector<std::string> setup;  // statements run first
    int company;
    Value teacher;
    std::string message;
    // Header fields afterwards: COD_EMPL, NRO_CONT, COD_CARG, COD_CCOS, COD_TNOM, COD_CADO.
    std::vector<Value> fields;
};

// This order has to match the fields list of every TeacherCase, since the test walks both with one
// index.
const std::vector<const char*> kCopied = {"COD_EMPL", "NRO_CONT", "COD_CARG",
                                          "COD_CCOS", "COD_TNOM", "COD_CADO"};

class HeaderChecksTeacher : public HeaderTest, public ::testing::WithParamInterface<TeacherCase> {};

// Assigning COD_EMPL finds the active contract with the highest number, compared as text, and
// assigns its data to the header's other fields, whose own checks run on the way. A refusal by one
// of them also refuses the teacher.
TEST_P(HeaderChecksTeacher, picksTheActiveContractAndCopiesItThroughTheOtherChecks) {
    const TeacherCase& c = GetParam();
    for (const std::string& statement : c.setup) exec(statement);
    // The company is set before the header is created, so that both the new record and the lookups
    // belong to it.
    suite::application().tag = c.company;
    startNewHeader();
    // Emptied first, so that a null category afterwards means none was copied, and not that a
    // value from the new record was lost.
    header().fieldByName("COD_CADO").clear();

    EXPECT_EQ(refusal([&] { header().setFieldValue("COD_EMPL", c.teacher); }), c.message);
    EXPECT_EQ(header().state(), db::DataSetState::Insert);
    for (std::size_t i = 0; i < kCopied.size(); ++i) {
        const Value v = value(kCopied[i]);
        // Only texts are trimmed, because of column padding; numbers and nulls are compared as
        // they are, so a null never passes for zero.
        EXPECT_EQ(v.kind() == Value::Kind::Text ? Value(trimRight(v.asString())) : v, c.fields[i])
            << kCopied[i];
    }
}

const Value kNull;

// The refused cases show the order of copying. With an empty cost centre, contract 9 and DOC01 are
// already in place when centre 0 is refused, and payroll class and category are never reached. In
// company 2 everything up to the payroll class is copied before category 0 is refused. In both
// cases COD_EMPL stays null. A teacher who is unknown or has no active contract is refused before
// anything is copied.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderChecksTeacher,
    ::testing::Values(
        // "9" > "10" as text: contract 9 is the active one.
        TeacherCase{
            "contractNineBeforeTen",
            {},
            1,
            Value(kTwoContracts),
            "",
            {Value(kTwoContracts), Value("9"), Value("DOC01"), Value(10), Value(1), Value(3)}},
        TeacherCase{
            "nineInactiveGivesTen",
            {"UPDATE NM_CONTR SET IND_ACTI = 'I' WHERE COD_EMPL = 79123456 AND NRO_CONT = '9'"},
            1,
            Value(kTwoContracts),
            "",
            {Value(kTwoContracts), Value("10"), Value("COORD"), Value(20), Value(2), Value(4)}},
        TeacherCase{
            "withoutCategoryRowTakesCategoryZero",
            {"DELETE FROM NM_DRDOC WHERE NRO_CONT = '9'"},
            1,
            Value(kTwoContracts),
            "",
            {Value(kTwoContracts), Value("9"), Value("DOC01"), Value(10), Value(1), Value(0)}},
        TeacherCase{
            "emptyCategoryTakesCategoryZero",
            {"UPDATE NM_DRDOC SET COD_CADO = NULL WHERE NRO_CONT = '9'"},
            1,
            Value(kTwoContracts),
            "",
            {Value(kTwoContracts), Value("9"), Value("DOC01"), Value(10), Value(1), Value(0)}},
        TeacherCase{"noCategoryZeroKeepsWhatWasCopied",
                    {},
                    2,
                    Value(kNoCategoryRow),
                    "La Categoría [0] ... No Existe.",
                    {kNull, Value("1"), Value("DOC01"), Value(10), Value(1), kNull}},
        TeacherCase{"emptyCostCentreIsCopiedAsZero",
                    {"UPDATE NM_CONTR SET COD_CCOS = NULL WHERE NRO_CONT = '9'"},
                    1,
                    Value(kTwoContracts),
                    "El Centro de Costo [0] ... No Existe.",
                    {kNull, Value("9"), Value("DOC01"), kNull, kNull, kNull}},
        TeacherCase{"allContractsInactive",
                    {},
                    1,
                    Value(kAllInactive),
                    "El Docente [52987654] ... No tiene Contrato Activo.",
                    {kNull, kNull, kNull, kNull, kNull, kNull}},
        TeacherCase{"noContract",
                    {},
                    1,
                    Value(kNoContract),
                    "El Docente [41222333] ... No tiene Contrato Activo.",
                    {kNull, kNull, kNull, kNull, kNull, kNull}},
        TeacherCase{"unknownTeacher",
                    {},
                    1,
                    Value(12345678.0),
                    "El Docente [12345678] ... No Existe.",
                    {kNull, kNull, kNull, kNull, kNull, kNull}},
        TeacherCase{"teacherOfAnotherCompany",
                    {},
                    1,
                    Value(kNoCategoryRow),
                    "El Docente [80555111] ... No Existe.",
                    {kNull, kNull, kNull, kNull, kNull, kNull}},
        TeacherCase{"emptyTeacher", {}, 1, kNull, "", {kNull, kNull, kNull, kNull, kNull, kNull}}),
    [](const auto& info) { return std::string(info.param.name); });

// Fixes the order of the two lookups: the employee is checked first, and a failure there ends the
// assignment without a request for the contracts.
TEST_F(HeaderChecks, teacherUnknownToBiEmpleIsRefusedBeforeTheContractsAreRead) {
    startNewHeader();
    recording.requests.clear();
    EXPECT_EQ(refusal([&] { header().setFieldValue("COD_EMPL", 12345678.0); }),
              "El Docente [12345678] ... No Existe.");
    EXPECT_EQ(recording.countOf("DtsPBiEmple"), 1);
    EXPECT_EQ(recording.countOf("DtsPMaxNmContr"), 0);
}

// Giving contract 10 the type M makes the two contracts distinguishable, so reading H proves that
// the query stands on contract 9. Other code can then read contract data such as the start date
// from it without another search.
TEST_F(HeaderChecks, chosenTeacherLeavesTheContractQueryOnTheChosenContract) {
    exec("UPDATE NM_CONTR SET TIP_REMU = 'M' WHERE NRO_CONT = '10'");
    startNewHeader();
    header().setFieldValue("COD_EMPL", kTwoContracts);
    // Exactly one record must remain; with both contracts in the set, the values below would
    // depend on the row order.
    ASSERT_EQ(dm->QryNmContr.recordCount(), 1);
    EXPECT_EQ(trimRight(dm->QryNmContr.fieldByName("tip_remu").asString()), "H");
    EXPECT_EQ(dm->QryNmContr.fieldByName("fec_ingr").asDateTime(), DateTime::fromDate(2024, 1, 15));
}

// The second teacher is assigned over the first without clearing anything in between. The new
// contract has no category row, so category 0 must replace the 3 copied earlier, and the derived
// name must follow the new teacher.
TEST_F(HeaderChecks, anotherTeacherReplacesTheCopiedContractData) {
    exec("INSERT INTO BI_EMPLE VALUES (1, 1010, 'JUAN', 'PÉREZ', 'D0009', 'C')");
    exec(
        "INSERT INTO NM_CONTR (COD_EMPR, COD_EMPL, NRO_CONT, COD_CARG, COD_CCOS, COD_TNOM, "
        "IND_ACTI)"
        " VALUES (1, 1010, '7', 'COORD', 20, 2, 'A')");
    startNewHeader();
    header().setFieldValue("COD_EMPL", kTwoContracts);
    header().setFieldValue("COD_EMPL", 1010.0);
    EXPECT_EQ(trimRight(text("NRO_CONT")), "7");
    EXPECT_EQ(trimRight(text("COD_CARG")), "COORD");
    EXPECT_EQ(value("COD_CCOS"), Value(20));
    EXPECT_EQ(value("COD_CADO"), Value(0));
    EXPECT_EQ(trimRight(text("DtfNmbDocente")), "JUAN");
}

// --- Re-entry and expiry dates -------------------------------------------------------------

struct PeriodCase {
    DateTime reentry;
    const char* period;
};

class HeaderChecksPeriod : public HeaderTest, public ::testing::WithParamInterface<PeriodCase> {};

// January to June give period 1 and July to December period 2. The cases sit on both sides of the
// change: the last second of 30 June is still 1, and 1 July is already 2.
TEST_P(HeaderChecksPeriod, reentryDateGivesTheAcademicPeriodOfItsMonth) {
    startNewHeader();
    header().setFieldValue("FEC_REIN", GetParam().reentry);
    EXPECT_EQ(text("PER_ACAD"), GetParam().period);
}

INSTANTIATE_TEST_SUITE_P(Dates, HeaderChecksPeriod,
                         ::testing::Values(PeriodCase{DateTime::fromDate(2024, 1, 1), "1"},
                                           PeriodCase{DateTime::fromParts(2024, 6, 30, 23, 59, 59),
                                                      "1"},
                                           PeriodCase{DateTime::fromDate(2024, 7, 1), "2"},
                                           PeriodCase{DateTime::fromDate(2024, 12, 31), "2"}));

// The period follows the date in both directions: without a re-entry date it becomes null instead
// of keeping the last period.
TEST_F(HeaderChecks, emptiedReentryDateEmptiesTheAcademicPeriod) {
    startNewHeader();
    header().fieldByName("FEC_REIN").clear();
    EXPECT_TRUE(value("FEC_REIN").isNull());
    EXPECT_TRUE(value("PER_ACAD").isNull());
}

// The re-entry date in place when the expiry date is assigned, the proposed expiry, and the
// refusal expected, empty when it is accepted. Either date may be null.
struct ExpiryCase {
    const char* name;
    Value reentry;
    Value expiry;
    std::string message;
};

class HeaderChecksExpiry : public HeaderTest, public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(HeaderChecksExpiry, expiryDateMayNotPrecedeTheReentryDate) {
    const ExpiryCase& c = GetParam();
    startNewHeader();
    // Gives the field a known value that a refusal must preserve. It has to come before the next
    // line, because one case empties the re-entry date and no expiry date is accepted without it.
    // The year 2030 lies after every re-entry date of the cases.
    header().setFieldValue("FEC_VENC", DateTime::fromDate(2030, 1, 1));
    header().setFieldValue("FEC_REIN", c.reentry);
    expectAssignment(header(), {"FEC_VENC", c.expiry, c.message});
}

const Value kMarch15{DateTime::fromDate(2024, 3, 15)};

// The comparison includes the time: an expiry of 15/03/2024 at midnight is earlier than a re-entry
// at 10:30 that day and is refused, while two equal moments are accepted. The message writes the
// time only when it is not midnight. Emptying the expiry is refused as well, with nothing between
// its brackets.
INSTANTIATE_TEST_SUITE_P(
    Dates, HeaderChecksExpiry,
    ::testing::Values(
        ExpiryCase{"sameDay", kMarch15, kMarch15, ""},
        ExpiryCase{"dayAfter", kMarch15, Value(DateTime::fromDate(2024, 3, 16)), ""},
        ExpiryCase{"dayBefore", kMarch15, Value(DateTime::fromDate(2024, 3, 14)),
                   "La Fecha de Vencimiento [14/03/2024] ... No Puede Ser Menor que la Fecha "
                   "[15/03/2024] de Reingreso."},
        ExpiryCase{"earlierTimeOfTheSameDay", Value(DateTime::fromParts(2024, 3, 15, 10, 30, 0)),
                   kMarch15,
                   "La Fecha de Vencimiento [15/03/2024] ... No Puede Ser Menor que la Fecha "
                   "[15/03/2024 10:30:00] de Reingreso."},
        ExpiryCase{"dayBeforeWithTime", kMarch15, Value(DateTime::fromParts(2024, 3, 14, 8, 0, 5)),
                   "La Fecha de Vencimiento [14/03/2024 08:00:05] ... No Puede Ser Menor que la "
                   "Fecha [15/03/2024] de Reingreso."},
        ExpiryCase{"emptiedExpiry", kMarch15, Value(),
                   "La Fecha de Vencimiento [] ... No Puede Ser Menor que la Fecha [15/03/2024] "
                   "de Reingreso."},
        ExpiryCase{"noReentryDate", Value(), kMarch15,
                   "Se Tiene que Asignar Primero una Fecha de Reingreso."}),
    [](const auto& info) { return std::string(info.param.name); });

// The message must follow the current format settings at the moment of refusal, not a fixed
// day/month/year layout.
TEST_F(HeaderChecks, expiryMessageWritesDatesInTheUsersShortDateFormat) {
    // The settings are shared by the whole program, so a full copy is kept to undo the change.
    const FormatSettings saved = formatSettings();
    formatSettings().shortDate = "yyyy-MM-dd";
    startNewHeader();
    header().setFieldValue("FEC_REIN", DateTime::fromDate(2024, 3, 15));
    const std::string message =
        refusal([&] { header().setFieldValue("FEC_VENC", DateTime::fromDate(2024, 3, 1)); });
    // Restored before the comparison, so that the changed format does not reach other tests
    // whatever the result.
    formatSettings() = saved;
    EXPECT_EQ(message,
              "La Fecha de Vencimiento [2024-03-01] ... No Puede Ser Menor que la Fecha "
              "[2024-03-15] de Reingreso.");
}

// --- Tree ----------------------------------------------------------------------------------

class HeaderChecksTree : public HeaderTest, public ::testing::WithParamInterface<AssignCase> {};

TEST_P(HeaderChecksTree, acceptsOnlyAnActiveBiTreeOfTheCompany) {
    startNewHeader();
    // Tree 1 is valid, so a refused code has a known value to return to, and assigning 1 again
    // shows that an unchanged code is accepted too.
    header().setFieldValue("COD_ARBO", 1);
    expectAssignment(header(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Codes, HeaderChecksTree,
    ::testing::Values(AssignCase{"COD_ARBO", Value(1), ""},
                      AssignCase{"COD_ARBO", Value(2), "Arbol no se encuentra Activo!!!"},
                      AssignCase{"COD_ARBO", Value(3), kNoTree},  // another application
                      AssignCase{"COD_ARBO", Value(4), kNoTree},  // another company
                      AssignCase{"COD_ARBO", Value(99), kNoTree},
                      AssignCase{"COD_ARBO", Value(), kNoTree}));

// The tree service is shared and keeps whichever list was opened last, so the check has to search
// the current company's BI trees itself. With company 2 left open, tree 4 must still be refused
// and tree 1 still be found.
TEST_F(HeaderChecks, treeCheckSearchesTheCurrentCompanysBiTrees) {
    // The levels page may have left the tree service's list on another list of trees.
    gnArbol.AbrirArbol(DCOMCnction, 2, "BI");
    startNewHeader();
    EXPECT_EQ(refusal([&] { header().setFieldValue("COD_ARBO", 4); }), kNoTree);
    EXPECT_EQ(refusal([&] { header().setFieldValue("COD_ARBO", 1); }), "");

    gnArbol.AbrirArbol(DCOMCnction, 1, "NM");
    // The company is right this time but the application is not: tree 3 belongs to another
    // application and is refused even with the NM list left open.
    EXPECT_EQ(refusal([&] { header().setFieldValue("COD_ARBO", 3); }), kNoTree);
}

}  // namespace
}  // namespace zd::test
