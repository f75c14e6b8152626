// The checks of a schedule line's fields: the hour ranges split at 18:00:00 with their
// whole hours, the day of the week and the reference codes.
#include <gtest/gtest.h>

#include "lines_fixture.h"
#include "module/lines/schedule_time.h"

namespace zd::test {
namespace {

// Proposes values to the fields of a new schedule line and checks the exact refusal text, the
// value left in the field and the whole hours stored beside it. A large table of hour cases runs
// through one parameterised test, and separate tests cover what a single proposal cannot show,
// such as a refusal after an accepted value. The starts have to be set before the ends, because an
// end is checked against its start and sets the hours. The rounding and hour counting are also
// tested directly, and the last tests cover day, reference codes and a line left empty.
constexpr const char* kNightly = "] ... Corresponde a Horario Nocturno.";
// Both tails follow "Esta Hora [" and the refused hour. This one is for an hour too early for a
// night field, the one above for an hour too late for a day field.
constexpr const char* kDaily = "] ... Corresponde a Horario Diurno.";

std::string dayEndNotLater(const std::string& end, const std::string& start) {
    return "La Hora Final Diurna [" + end +
           "] ... No Puede Ser Menor o Igual a la Hora Inicial Diurna [" + start + "].";
}
std::string nightEndNotLater(const std::string& end, const std::string& start) {
    return "La Hora Final Nocturna [" + end +
           "] ... No Puede Ser Menor o Igual a la Hora Inicial Nocturna [" + start + "].";
}
// Used for a night end of exactly 18:00:00, whatever the start: with a start of 20:00 the refusal
// still says equal. An end later than 18:00:00 that does not pass its start gets the text above.
std::string nightEndEqual(const std::string& end, const std::string& start) {
    return "La Hora Final Nocturna [" + end +
           "] ... No Puede Ser Igual a la Hora Inicial Nocturna [" + start + "].";
}

// One proposal to one hour field, with the starts it depends on and the result expected. An
// accepted case expects the proposed value to be kept; a refused one expects the field as it was
// before.
struct HourCase {
    const char* name;
    Value dayStart, nightStart;  // set before the proposal (null: left empty)
    const char* field;
    Value proposed;
    std::string message;       // "" when accepted
    int dayHours, nightHours;  // INT_DIUR and INT_NOCT afterwards
};

// GoogleTest finds this through the namespace of HourCase, so it must stay beside the type;
// without it a failure would print the struct's raw bytes.
void PrintTo(const HourCase& c, std::ostream* os) {
    *os << c.name;
}

DateTime at(int h, int m, int s = 0) {
    return DateTime::fromTime(h, m, s);
}

class HourChecks : public LinesTest, public ::testing::WithParamInterface<HourCase> {};

TEST_P(HourChecks, AcceptOrRefuseWithTheMessageAndSetTheWholeHoursOnlyWhenAccepted) {
    const HourCase& c = GetParam();
    openHeader(kTeacher, "7");
    lines().append();
    // The starts go through the same checked route as the proposal, so they have to be valid
    // themselves. A null start is not assigned at all, which matters because assigning null to the
    // night start is refused.
    if (!c.dayStart.isNull()) lines().setFieldValue("HIN_DIUR", c.dayStart);
    if (!c.nightStart.isNull()) lines().setFieldValue("HIN_NOCT", c.nightStart);
    // Read after the starts are set and just before the proposal, so it is exactly what a refusal
    // must leave behind.
    const Value before = lines().fieldValue(c.field);

    EXPECT_EQ(refusal([&] { lines().setFieldValue(c.field, c.proposed); }), c.message);
    EXPECT_EQ(lines().fieldValue(c.field), c.message.empty() ? c.proposed : before);
    // Both counts are compared with numbers, not null: a new line holds 0 in each until an end is
    // accepted.
    EXPECT_EQ(lines().fieldValue("INT_DIUR"), Value(c.dayHours));
    EXPECT_EQ(lines().fieldValue("INT_NOCT"), Value(c.nightHours));
    // A refusal must not cancel the new line; the user can go on typing.
    EXPECT_EQ(lines().state(), db::DataSetState::Insert);
}

// A null Value, standing for an empty field; it is defined ahead of the table that uses it.
const Value none;
// Hours are the whole ones in the difference: 07:30 to 09:29:59 is 1:59:59 and counts 1, and
// 18:00:00 to 18:00:01 is accepted and counts 0. An emptied field is read as 00:00:00, which is
// why that hour appears in its refusals; the day start alone may be emptied. A missing start is
// reported before the 18:00 limit is looked at. A night range cannot pass midnight, since 01:00
// reads as an hour of the day. The case names become test names, so they must be unique and hold
// no spaces.
INSTANTIATE_TEST_SUITE_P(
    Lines, HourChecks,
    ::testing::Values(
        // Day-time start: up to and including 18:00:00.
        HourCase{"DayStartMidnight", none, none, "HIN_DIUR", at(0, 0), "", 0, 0},
        HourCase{"DayStart175959", none, none, "HIN_DIUR", at(17, 59, 59), "", 0, 0},
        HourCase{"DayStart1800", none, none, "HIN_DIUR", at(18, 0), "", 0, 0},
        HourCase{"DayStart180001", none, none, "HIN_DIUR", at(18, 0, 1),
                 std::string("Esta Hora [18:00:01") + kNightly, 0, 0},
        HourCase{"DayStart1801", none, none, "HIN_DIUR", at(18, 1),
                 std::string("Esta Hora [18:01:00") + kNightly, 0, 0},
        HourCase{"DayStartEmptied", none, none, "HIN_DIUR", none, "", 0, 0},
        // Day-time end: after the start, not later than 18:00:00; minutes are dropped.
        HourCase{"DayEnd1800", at(7, 0), none, "HFI_DIUR", at(18, 0), "", 11, 0},
        HourCase{"DayEnd180001", at(7, 0), none, "HFI_DIUR", at(18, 0, 1),
                 std::string("Esta Hora [18:00:01") + kNightly, 0, 0},
        HourCase{"DayEnd1900", at(7, 0), none, "HFI_DIUR", at(19, 0),
                 std::string("Esta Hora [19:00:00") + kNightly, 0, 0},
        HourCase{"DayEnd0845", at(7, 0), none, "HFI_DIUR", at(8, 45), "", 1, 0},
        HourCase{"DayEnd092959", at(7, 30), none, "HFI_DIUR", at(9, 29, 59), "", 1, 0},
        HourCase{"DayEnd0900", at(7, 0), none, "HFI_DIUR", at(9, 0), "", 2, 0},
        HourCase{"DayEndEqualsStart", at(7, 0), none, "HFI_DIUR", at(7, 0),
                 dayEndNotLater("07:00:00", "07:00:00"), 0, 0},
        HourCase{"DayEndBeforeStart", at(7, 0), none, "HFI_DIUR", at(6, 0),
                 dayEndNotLater("06:00:00", "07:00:00"), 0, 0},
        HourCase{"DayEndEmptied", at(7, 0), none, "HFI_DIUR", none,
                 dayEndNotLater("00:00:00", "07:00:00"), 0, 0},
        HourCase{"DayEndAfterMidnightStart", at(0, 0), none, "HFI_DIUR", at(6, 0), "", 6, 0},
        HourCase{"DayEndWithoutStart", none, none, "HFI_DIUR", at(8, 0),
                 "Tiene que Asignar Primero la Hora Inicio Diurna.", 0, 0},
        HourCase{"DayEndLateWithoutStart", none, none, "HFI_DIUR", at(19, 0),
                 "Tiene que Asignar Primero la Hora Inicio Diurna.", 0, 0},
        // Night-time start: from 18:00:00 to 23:59:59.
        HourCase{"NightStart175959", none, none, "HIN_NOCT", at(17, 59, 59),
                 std::string("Esta Hora [17:59:59") + kDaily, 0, 0},
        HourCase{"NightStart1800", none, none, "HIN_NOCT", at(18, 0), "", 0, 0},
        HourCase{"NightStart235959", none, none, "HIN_NOCT", at(23, 59, 59), "", 0, 0},
        HourCase{"NightStartEmptied", none, none, "HIN_NOCT", none,
                 std::string("Esta Hora [00:00:00") + kDaily, 0, 0},
        // Night-time end: later than 18:00:00 and than the start, on the same day.
        HourCase{"NightEnd2230", none, at(18, 0), "HFI_NOCT", at(22, 30), "", 0, 4},
        HourCase{"NightEnd235959", none, at(18, 0), "HFI_NOCT", at(23, 59, 59), "", 0, 5},
        HourCase{"NightEnd180001", none, at(18, 0), "HFI_NOCT", at(18, 0, 1), "", 0, 0},
        HourCase{"NightEnd1800", none, at(18, 0), "HFI_NOCT", at(18, 0),
                 nightEndEqual("18:00:00", "18:00:00"), 0, 0},
        HourCase{"NightEnd1800AfterLaterStart", none, at(20, 0), "HFI_NOCT", at(18, 0),
                 nightEndEqual("18:00:00", "20:00:00"), 0, 0},
        // A value a hair under 18:00:00 is 18:00:00 once rounded to the millisecond.
        HourCase{"NightEndJustUnder1800", none, at(18, 0), "HFI_NOCT", DateTime(0.75 - 1e-12),
                 nightEndEqual("18:00:00", "18:00:00"), 0, 0},
        HourCase{"NightEnd1700", none, at(18, 0), "HFI_NOCT", at(17, 0),
                 std::string("Esta Hora [17:00:00") + kDaily, 0, 0},
        HourCase{"NightEndPastMidnight", none, at(22, 0), "HFI_NOCT", at(1, 0),
                 std::string("Esta Hora [01:00:00") + kDaily, 0, 0},
        HourCase{"NightEndBeforeStart", none, at(20, 0), "HFI_NOCT", at(19, 0),
                 nightEndNotLater("19:00:00", "20:00:00"), 0, 0},
        HourCase{"NightEndEqualsStart", none, at(20, 0), "HFI_NOCT", at(20, 0),
                 nightEndNotLater("20:00:00", "20:00:00"), 0, 0},
        HourCase{"NightEndEmptied", none, at(18, 0), "HFI_NOCT", none,
                 std::string("Esta Hora [00:00:00") + kDaily, 0, 0},
        HourCase{"NightEndWithoutStart", none, none, "HFI_NOCT", at(20, 0),
                 "Tiene que Asignar Primero la Hora Inicio Nocturna.", 0, 0}),
    [](const ::testing::TestParamInfo<HourCase>& info) { return std::string(info.param.name); });

TEST_F(LinesTest, ARefusedEndKeepsTheIntensityOfTheAcceptedOne) {
    openHeader(kTeacher, "7");
    lines().append();
    lines().setFieldValue("HIN_DIUR", at(7, 0));
    lines().setFieldValue("HFI_DIUR", at(9, 0));
    lines().setFieldValue("HIN_NOCT", at(18, 0));
    lines().setFieldValue("HFI_NOCT", at(21, 0));
    // The three ends reach different refusals: past 18:00:00, before the start, and empty. Value()
    // is null, and the others are wrapped so that the list has a single type.
    for (const Value& end : {Value(at(18, 0, 1)), Value(at(6, 0)), Value()})
        EXPECT_NE(refusal([&] { lines().setFieldValue("HFI_DIUR", end); }), "");
    // Again three different refusals: exactly 18:00:00, an hour of the day, and empty. The counts
    // 2 and 3 below come from 07:00 to 09:00 and 18:00 to 21:00.
    for (const Value& end : {Value(at(18, 0)), Value(at(17, 0)), Value()})
        EXPECT_NE(refusal([&] { lines().setFieldValue("HFI_NOCT", end); }), "");
    EXPECT_EQ(lines().fieldValue("HFI_DIUR"), Value(at(9, 0)));
    EXPECT_EQ(lines().fieldValue("INT_DIUR"), Value(2));
    EXPECT_EQ(lines().fieldValue("HFI_NOCT"), Value(at(21, 0)));
    EXPECT_EQ(lines().fieldValue("INT_NOCT"), Value(3));
}

TEST_F(LinesTest, AStartChangedAfterItsEndKeepsTheIntensityAndIsNotComparedWithTheEnd) {
    openHeader(kTeacher, "7");
    lines().append();
    lines().setFieldValue("HIN_DIUR", at(7, 0));
    lines().setFieldValue("HFI_DIUR", at(9, 0));
    lines().setFieldValue("HIN_NOCT", at(18, 0));
    lines().setFieldValue("HFI_NOCT", at(22, 30));
    // The new start lies after the stored end of 09:00 and is still accepted. Entering an end is
    // what computes the hours, so the count stays at 9 - 7 = 2; the night count stays at 4, from
    // 18:00 to 22:30, though its start is now 23:00.
    EXPECT_EQ(refusal([&] { lines().setFieldValue("HIN_DIUR", at(10, 0)); }), "");
    EXPECT_EQ(refusal([&] { lines().setFieldValue("HIN_NOCT", at(23, 0)); }), "");
    EXPECT_EQ(lines().fieldValue("INT_DIUR"), Value(2));
    EXPECT_EQ(lines().fieldValue("INT_NOCT"), Value(4));
    // Emptying the day-time start is accepted too, and still leaves the intensity alone.
    EXPECT_EQ(refusal([&] { lines().setFieldValue("HIN_DIUR", Value()); }), "");
    EXPECT_EQ(lines().fieldValue("INT_DIUR"), Value(2));
}

TEST(ScheduleTime, RoundsToTheMillisecondAndCountsOnlyWholeHours) {
    using module::clockTime;
    using module::wholeHours;
    // A DateTime counts in days, so 0.75 is 18:00 and 1e-12 of a day is under a tenth of a
    // microsecond. Without rounding this would read 17:59:59 and fall on the wrong side of the day
    // and night limit.
    const module::ClockTime justUnder = clockTime(DateTime(0.75 - 1e-12));
    EXPECT_EQ(justUnder.H, 18);
    EXPECT_EQ(justUnder.M, 0);
    EXPECT_EQ(justUnder.S, 0);
    EXPECT_EQ(justUnder.T, 18.0);
    // T is the hour with minutes and seconds as a fraction, so 18:30 gives 18.5. The 400
    // milliseconds are left out of it, and 18:00:00.400 still equals the limit of 18.0.
    const module::ClockTime withMilliseconds = clockTime(DateTime::fromTime(18, 0, 0, 400));
    EXPECT_EQ(withMilliseconds.T, 18.0);  // milliseconds are not looked at
    EXPECT_EQ(clockTime(DateTime::fromTime(18, 30, 0)).T, 18.5);

    struct Case {
        DateTime end, start;
        int hours;
    };
    // The difference is cut down, not rounded to the nearest hour: 07:00 to 08:59:59 gives 1 and
    // 18:00 to 22:30 gives 4. In the last case 0.9996 seconds are divided by 86400 to add them as
    // a part of a day.
    for (const Case& c : {Case{at(9, 29, 59), at(7, 30), 1}, Case{at(18, 0), at(7, 0), 11},
                          Case{at(22, 30), at(18, 0), 4}, Case{at(8, 59, 59), at(7, 0), 1},
                          // 1:59:59.9996 rounds to 2:00:00.000
                          Case{DateTime(at(9, 29, 59).days + 0.9996 / 86400), at(7, 30), 2}})
        EXPECT_EQ(wholeHours(c.end, c.start), c.hours) << c.end.days << " " << c.start.days;
}

TEST_F(LinesTest, DayOfWeekAcceptsOnlyTheSevenCodes) {
    openHeader(kTeacher, "7");
    lines().append();
    for (const char* day : {"1", "2", "3", "4", "5", "6", "7"}) {
        EXPECT_EQ(refusal([&] { lines().setFieldValue("DIA_SEMA", day); }), "") << day;
        EXPECT_EQ(lines().fieldByName("DIA_SEMA").asString(), day);
    }
    // A picked text is cut to its code; a typed name leaves only its first letter.
    EXPECT_EQ(refusal([&] { lines().fieldByName("DIA_SEMA").setText("3 - Miercoles"); }), "");
    EXPECT_EQ(lines().fieldByName("DIA_SEMA").asString(), "3");
    // Each pair holds the proposal and what the message shows of it: "Lunes" is cut to "L" before
    // the check. Empty text and null are refused too, unlike the reference codes, which may be
    // emptied. The 3 accepted above must survive all five.
    const std::vector<std::pair<Value, std::string>> refused = {
        {"0", "0"}, {"8", "8"}, {"Lunes", "L"}, {"", ""}, {Value(), ""}};
    for (const auto& [value, shown] : refused) {
        const Value& day = value;  // a lambda may capture no structured binding (clang < 16)
        EXPECT_EQ(refusal([&] { lines().setFieldValue("DIA_SEMA", day); }),
                  "El Dato [" + shown + "] ... No Corresponde a un Día de la Semana.")
            << day.asString();
        EXPECT_EQ(lines().fieldByName("DIA_SEMA").asString(), "3");
    }
}

TEST_F(LinesTest, CodesMustExistInTheCompanyTableAndAnEmptyCodeSendsNoQuery) {
    // The known code is accepted; otherCompanys is a code refused just like one that is in no
    // table. The provider is the name under which the code's lookups are counted.
    struct Case {
        const char* field;
        const char* provider;
        int known, otherCompanys;
        std::string noun;
    };
    const std::vector<Case> cases = {
        {"COD_COHE", "DtsPNmConce", 5, 9, "El Concepto Hora Examen"},
        {"COD_CCOS", "DtsPGnCcost", 10, 30, "El Centro de Costo"},
        {"COD_COGN", "DtsPNmConce", 7, 9, "El Concepto a Generar Novedades"},
    };
    openHeader(kTeacher, "7");
    lines().append();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(refusal([&] { lines().setFieldValue(c.field, c.known); }), "");
        EXPECT_EQ(refusal([&] { lines().setFieldValue(c.field, c.otherCompanys); }),
                  c.noun + " [" + std::to_string(c.otherCompanys) + "] ... No Existe.");
        EXPECT_EQ(refusal([&] { lines().setFieldValue(c.field, 99); }),
                  c.noun + " [99] ... No Existe.");
        // After two refusals the field still holds the known code, so the emptying below starts
        // from a filled field.
        EXPECT_EQ(lines().fieldValue(c.field), Value(c.known));

        // Counted after the lookups above, so the comparison covers the emptying alone; a query
        // sent for a null code would raise it by one.
        const int queries = counting.countOf(c.provider);
        EXPECT_EQ(refusal([&] { lines().setFieldValue(c.field, Value()); }), "");
        EXPECT_TRUE(lines().fieldByName(c.field).isNull());
        EXPECT_EQ(counting.countOf(c.provider), queries);
    }
}

// A line refers to a subject that exists: an unknown code is refused as the other codes are,
// an emptied one is accepted without a query.
TEST_F(LinesTest, TheSubjectMustExist) {
    openHeader(kTeacher, "7");
    lines().append();
    db::Field& subject = lines().fieldByName("COD_ASIG");
    EXPECT_EQ(refusal([&] { subject.setValue("QUI999"); }), "La Asinatura [QUI999] ... No Existe.");
    // Nothing had been accepted yet, so the refusal leaves the field null and not holding the
    // unknown code.
    EXPECT_TRUE(subject.isNull());
    EXPECT_EQ(refusal([&] { subject.setValue("MAT101"); }), "");
    // Trimmed, so that blanks padding the code to its column width do not matter.
    EXPECT_EQ(trim(subject.asString()), "MAT101");
    const int queries = counting.countOf("DtsPNmDasig");
    EXPECT_EQ(refusal([&] { subject.clear(); }), "");
    EXPECT_EQ(counting.countOf("DtsPNmDasig"), queries);
}

// Nothing is typed between append and post, so no field check runs on the empty day, which would
// be refused if it were assigned. Both hour counts must be stored as 0, not null, because the line
// starts with them.
TEST_F(LinesTest, ALineWithoutDaySubjectOrHoursIsSavedAsItIs) {
    openHeader(kTeacher, "7");
    lines().append();
    lines().post();
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE DIA_SEMA IS NULL AND COD_ASIG IS NULL"
               " AND HIN_DIUR IS NULL AND HFI_NOCT IS NULL AND INT_DIUR = 0 AND INT_NOCT = 0"),
        Value(1));
}

}  // namespace
}  // namespace zd::test
