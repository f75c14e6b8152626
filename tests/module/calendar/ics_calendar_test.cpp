// The teacher's week as an iCalendar file, read back by independent readers: the events,
// their times in the workstation's zone, their weekly recurrence from the contract's start
// to its expiry and the UIDs that stay the same from one export to the next.
#include <gtest/gtest.h>
#include <libical/ical.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "module/calendar/ics_calendar.h"
#include "module/lines/week_calendar.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "support/module_harness.h"
#include "support/program_run.h"

namespace zd::test {
namespace {

// Stores one teacher's timetable lines in a database, has them read into calendar events, and
// checks the iCalendar text made from those events. The fixture supplies contracts and subject
// names; a test adds its lines before asking for the calendar, because the events are built from
// the stored rows. The text then goes to a Python script or to libical, so a mistake in writing it
// is not hidden by the same mistake in reading it. Teacher, dates and stamp are constants, which
// lets whole texts be compared.
constexpr double kTeacher = 71234567;
const DateTime kStamp = DateTime::fromParts(2024, 1, 10, 15, 30, 0);

// Company 1, teacher kTeacher: contract "7" active from 2024-01-15 (a Monday) to 2024-06-14,
// "8" active from the same day without an expiry date, "9" inactive. On SQLite, and on
// PostgreSQL under ZD_TEST_BACKEND=postgres.
class IcsCalendarTest : public ModuleHarnessOf<module::DataModuleCore> {
protected:
    // A skip in the base ends only the base's own function, so this one has to return by itself
    // before it uses the database.
    void SetUp() override {
        ModuleHarnessOf::SetUp();
        if (IsSkipped()) return;
        run("INSERT INTO NM_CONTR (COD_EMPR, COD_EMPL, NRO_CONT, FEC_INGR, FEC_VENC, IND_ACTI)"
            " VALUES (1, :T, '7', :IN, :OUT, 'A'), (1, :T, '8', :IN, NULL, 'A'),"
            " (1, :T, '9', :IN, :OUT, 'I')",
            {{"IN", DataType::DateTime, DateTime::fromDate(2024, 1, 15)},
             {"OUT", DataType::DateTime, DateTime::fromDate(2024, 6, 14)}});
        run("INSERT INTO NM_DASIG VALUES (1, 'MAT101', 'Cálculo diferencial'),"
            " (1, 'FIS101', 'Física mecánica')");
    }
    // A statement with the teacher as :T.
    void run(const std::string& sql, std::vector<server::Param> params = {}) {
        // The list was taken by value, so adding T leaves the caller's parameters alone. Callers
        // must not pass a T of their own.
        params.push_back({"T", DataType::Float, kTeacher});
        exec(sql, params);
    }
    // The tests fill this by position, so the order of the fields matters. A null first or last
    // leaves that side to the contract: the Tuesday line of contract 7 runs from 16 January to 11
    // June.
    struct Line {
        std::string contract, subject, group, subgroup;
        const char* day;  // nullptr: none
        int from, to;     // hours; a range from 18:00 is the night's, one across it both
        Value first, last;
        std::string state = "A";
    };
    // Needs from < to. An empty subgroup is stored as null and leaves an empty place in the UID,
    // as in "G1--C1"; the C1 there is the fixed cycle of the insert.
    void store(const Line& l) {
        const auto at = [](int hour) { return Value(DateTime::fromTime(hour, 0, 0)); };
        // Two variables: day is from < 18 and night is to > 18. Hours 16 to 20 set both, giving
        // 16-18 in the day columns and 18-20 in the night ones; 8 to 10 leaves the night null, 19
        // to 21 the day. A class ending at 18 exactly has no night part.
        const bool day = l.from<18, night = l.to> 18;
        run("INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, COD_ASIG, COD_GRUP, COD_SUBG,"
            " NUM_CICL, DIA_SEMA, HIN_DIUR, HFI_DIUR, HIN_NOCT, HFI_NOCT, FEC_INIC, FEC_FINA,"
            " COD_FRAN) VALUES (1, :T, :C, :S, :G, :SG, 'C1', :D, :HID, :HFD, :HIN, :HFN, :FI,"
            " :FF, :E)",
            {{"C", DataType::FixedString, l.contract},
             {"S", DataType::FixedString, l.subject},
             {"G", DataType::FixedString, l.group},
             {"SG", DataType::FixedString, l.subgroup.empty() ? Value() : Value(l.subgroup)},
             {"D", DataType::FixedString, l.day ? Value(l.day) : Value()},
             {"HID", DataType::DateTime, day ? at(l.from) : Value()},
             {"HFD", DataType::DateTime, day ? at(std::min(l.to, 18)) : Value()},
             {"HIN", DataType::DateTime, night ? at(std::max(l.from, 18)) : Value()},
             {"HFN", DataType::DateTime, night ? at(l.to) : Value()},
             {"FI", DataType::DateTime, l.first},
             {"FF", DataType::DateTime, l.last},
             {"E", DataType::FixedString, l.state}});
    }
    void storeTheWeek() {
        const Value none;
        // Day 1 is Monday. This row yields no event, yet it takes number 1 in its group, so the
        // two rows after it get 2 and 3 in their UIDs.
        store({"7", "MAT101", "G1", "", "1", 8, 10, none, none, "I"});  // inactive
        store({"7", "MAT101", "G1", "", "2", 8, 10, none, none});
        store({"7", "MAT101", "G1", "", "5", 8, 10, none, none});
        // Crosses 18:00, so this single row becomes two events with separate UIDs, "diurna" and
        // "nocturna".
        store({"7", "FIS101", "G2", "01", "4", 16, 20, DateTime::fromDate(2024, 2, 1),
               DateTime::fromDate(2024, 3, 28)});
        store({"7", "FIS101", "G3", "", "3", 7, 9, DateTime::fromDate(2024, 7, 1), none});
        // Gives no event and is not counted in linesLeftOut either, which stays at 1 for G3 alone.
        store({"7", "FIS101", "G4", "", nullptr, 7, 9, none, none});  // no day
        // Neither the line nor contract 8 has an end, so its recurrence is unlimited.
        store({"8", "MAT101", "G9", "", "1", 19, 21, DateTime::fromDate(2024, 3, 4), none});
        store({"9", "MAT101", "G8", "", "1", 10, 12, none, none});  // inactive contract
    }
    module::TeacherCalendar read(bool allActiveContracts) {
        return module::readTeacherCalendar(*connection, 1, kTeacher, "7", allActiveContracts,
                                           DateTime::fromDate(2024, 1, 10));
    }
    // What the independent reader makes of the file.
    std::vector<std::string> readBack(const std::string& ics) {
        // Binary mode keeps the CRLF line ends as produced. The stream is a temporary, closed at
        // the end of its statement, so the script finds the complete file.
        const std::string file = path + ".ics";
        std::ofstream(file, std::ios::binary) << ics;
        const ProgramRun run =
            runCommand("/usr/bin/python3 '" + std::string(ZD_SOURCE_DIR) +
                       "/tests/module/calendar/read_ics.py' '" + file + "' 2>&1");
        std::filesystem::remove(file);
        // An EXPECT, since an ASSERT cannot be used in a function that returns a value. Error
        // output is merged into the text, so a failing script shows its reason here.
        EXPECT_EQ(run.exitCode, 0) << run.output;
        std::vector<std::string> lines;
        std::istringstream output(run.output);
        for (std::string line; std::getline(output, line);) lines.push_back(line);
        return lines;
    }
};

TEST_F(IcsCalendarTest, TheHeadersWeekReadBackByAnIndependentReader) {
    storeTheWeek();
    const module::TeacherCalendar calendar = read(false);
    EXPECT_EQ(calendar.linesLeftOut, 1);  // G3 begins after the contract's expiry
    const std::string ics = module::icsCalendar(calendar.events, "America/Bogota", kStamp);
    EXPECT_NE(ics.find("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"), std::string::npos);
    // The stamp's 15:30 comes out unchanged with a Z: it is taken as UTC and not shifted from
    // Bogotá time.
    EXPECT_NE(ics.find("DTSTAMP:20240110T153000Z\r\n"), std::string::npos);

    const std::string uid = "hd-1-71234567-7-";
    const std::string end = "@horario-docentes";
    // After UID, subject and description come start, end, frequency, number of classes and the
    // last class's start. Both ends count: Thursdays from 1 February to 28 March are 9, and
    // Fridays from 19 January to 14 June, the expiry day itself, are 22.
    EXPECT_EQ(readBack(ics),
              (std::vector<std::string>{
                  "version: 2.0 zones: /freeassociation.sourceforge.net/America/Bogota",
                  uid + "FIS101-G2-01-C1-1-diurna" + end +
                      "|Física mecánica|Grupo G2, subgrupo 01 / Contrato 7 / Horario diurno"
                      "|2024-02-01T16:00:00-05:00|2024-02-01T18:00:00-05:00|WEEKLY|9"
                      "|2024-03-28T16:00:00-05:00",
                  uid + "FIS101-G2-01-C1-1-nocturna" + end +
                      "|Física mecánica|Grupo G2, subgrupo 01 / Contrato 7 / Horario nocturno"
                      "|2024-02-01T18:00:00-05:00|2024-02-01T20:00:00-05:00|WEEKLY|9"
                      "|2024-03-28T18:00:00-05:00",
                  // The inactive Monday line keeps its number 1 among the MAT101 G1 lines.
                  uid + "MAT101-G1--C1-2-diurna" + end +
                      "|Cálculo diferencial|Grupo G1 / Contrato 7 / Horario diurno"
                      "|2024-01-16T08:00:00-05:00|2024-01-16T10:00:00-05:00|WEEKLY|22"
                      "|2024-06-11T08:00:00-05:00",
                  uid + "MAT101-G1--C1-3-diurna" + end +
                      "|Cálculo diferencial|Grupo G1 / Contrato 7 / Horario diurno"
                      "|2024-01-19T08:00:00-05:00|2024-01-19T10:00:00-05:00|WEEKLY|22"
                      "|2024-06-14T08:00:00-05:00",
              }));
}

TEST_F(IcsCalendarTest, EveryActiveContractAndTheSameUidsAtTheNextExport) {
    storeTheWeek();
    const module::TeacherCalendar all = read(true);
    const std::vector<std::string> lines =
        readBack(module::icsCalendar(all.events, "America/Bogota", kStamp));
    ASSERT_EQ(lines.size(), 1u + 5u);  // contract 8's night line besides the four
    EXPECT_EQ(lines.back(),
              "hd-1-71234567-8-MAT101-G9--C1-1-nocturna@horario-docentes|Cálculo diferencial"
              "|Grupo G9 / Contrato 8 / Horario nocturno|2024-03-04T19:00:00-05:00"
              "|2024-03-04T21:00:00-05:00|WEEKLY|sin fin|");

    std::set<std::string> before;
    for (const module::CalendarEvent& e : all.events) before.insert(e.uid);
    // Equal sizes mean that no two events share a UID.
    EXPECT_EQ(before.size(), all.events.size());
    // The Tuesday line moves to Wednesday afternoon and a new subject is added: the moved
    // line keeps its UID, and the new one adds one.
    run("UPDATE NM_DDHOD SET DIA_SEMA = '3', HIN_DIUR = :H, HFI_DIUR = :E"
        " WHERE NRO_CONT = '7' AND DIA_SEMA = '2'",
        {{"H", DataType::DateTime, DateTime::fromTime(14, 0, 0)},
         {"E", DataType::DateTime, DateTime::fromTime(16, 0, 0)}});
    store({"7", "QUI101", "G1", "", "6", 8, 12, Value(), Value()});
    std::set<std::string> after;
    for (const module::CalendarEvent& e : read(true).events) after.insert(e.uid);
    std::set<std::string> added;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(),
                        std::inserter(added, added.end()));
    EXPECT_EQ(added,
              std::set<std::string>{"hd-1-71234567-7-QUI101-G1--C1-1-diurna@horario-docentes"});
    // With exactly one UID added, a growth of one also proves that none of the earlier UIDs was
    // lost.
    EXPECT_EQ(after.size(), before.size() + 1);
}

// libical's own parser and recurrence expansion on a zone with summer time: the class stays
// at 08:00 on the wall clock when the clocks change (Europe/Madrid, 31 March 2024).
TEST_F(IcsCalendarTest, WallClockTimesAcrossAChangeOfSummerTime) {
    store({"7", "MAT101", "G1", "", "1", 8, 10, DateTime::fromDate(2024, 3, 18),
           DateTime::fromDate(2024, 4, 8)});
    const std::string ics = module::icsCalendar(read(false).events, "Europe/Madrid", kStamp);

    // Frees the component tree on every way out, a failed ASSERT included. The event taken from it
    // below belongs to the tree and must not be freed separately.
    std::unique_ptr<icalcomponent, void (*)(icalcomponent*)> calendar(
        icalparser_parse_string(ics.c_str()), icalcomponent_free);
    ASSERT_TRUE(calendar);
    EXPECT_EQ(icalcomponent_count_components(calendar.get(), ICAL_VTIMEZONE_COMPONENT), 1);
    icalcomponent* event = icalcomponent_get_first_component(calendar.get(), ICAL_VEVENT_COMPONENT);
    ASSERT_TRUE(event);
    const icaltimetype start = icalcomponent_get_dtstart(event);
    // Without a zone the start would be a floating time, and the conversion to UTC below would
    // have no offset to apply.
    ASSERT_TRUE(start.zone);
    const icalrecurrencetype rule =
        icalproperty_get_rrule(icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY));
    icalrecur_iterator* occurrences = icalrecur_iterator_new(rule, start);
    std::vector<std::string> utc;
    // A null time marks the end of the recurrence; the loop ends because the line has a last date.
    for (icaltimetype t = icalrecur_iterator_next(occurrences); !icaltime_is_null_time(t);
         t = icalrecur_iterator_next(occurrences))
        utc.push_back(
            icaltime_as_ical_string(icaltime_convert_to_zone(t, icaltimezone_get_utc_timezone())));
    icalrecur_iterator_free(occurrences);
    // 08:00 in Madrid is 07:00 UTC in winter and 06:00 UTC from 31 March, so the UTC hour must
    // drop between the second and third Monday. The fourth falls on the line's last date and is
    // included.
    EXPECT_EQ(utc, (std::vector<std::string>{"20240318T070000Z", "20240325T070000Z",
                                             "20240401T060000Z", "20240408T060000Z"}));
}

TEST_F(IcsCalendarTest, TheZoneUtcAndAnUnknownZone) {
    store({"7", "MAT101", "G1", "", "1", 8, 10, Value(), Value()});
    const std::vector<module::CalendarEvent> events = read(false).events;
    const std::string utc = module::icsCalendar(events, "UTC", kStamp);
    EXPECT_EQ(utc.find("VTIMEZONE"), std::string::npos);
    // The contract starts on a Monday, so the first class is that same day. In UTC the time
    // carries a Z and needs no zone definition.
    EXPECT_NE(utc.find("DTSTART:20240115T080000Z\r\n"), std::string::npos);
    // Caught by hand because the message is checked too. The same events were exported just above,
    // so only the zone's name can be refused.
    try {
        module::icsCalendar(events, "Marte/Olympus", kStamp);
        FAIL() << "an unknown zone";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "La zona horaria \"Marte/Olympus\" de esta estación no se conoce.");
    }
}

}  // namespace
}  // namespace zd::test
