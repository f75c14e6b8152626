// The free slots of a teacher's week for a line: a table of weeks and the slots expected,
// their order and their split at 18:00; then the suggestion on a real database — the lines
// it reads in one request, the salary effect of a slot, and a chosen slot entered as typed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "lines_fixture.h"
#include "module/lines/free_slots.h"
#include "module/lines/slot_suggestion.h"
#include "module/lines/teacher_lines.h"
#include "platform/core/text.h"

namespace zd::test {
namespace {

using module::FreeSlot;
using module::TeachingLine;
using module::WorkingHours;

// Builds teaching weeks by hand and compares the slots module::freeSlots offers with the expected
// starts, then asks the same question through module::SlotSuggestion on database rows. The plain
// tests turn a slot list into one text per weekday, so a missing slot or a wrong order within a
// day shows as a text difference. The database tests insert rows by SQL, open the header and put
// the line set on a line before building the suggestion, which takes its line from there. A chosen
// slot then goes through applySlot and post, and the header's stored totals must equal what
// impactOf foretold.
constexpr int kHour = 3600;

// An active line on `day` from `from` to `to` (hours, fractions allowed), split at 18:00 as
// the checks split it.
TeachingLine busy(int day, double from, double to, std::string subject = "FIS101") {
    TeachingLine line;
    line.contract = "8";
    line.subject = std::move(subject);
    line.day = day;
    const int start = static_cast<int>(from * kHour), end = static_cast<int>(to * kHour);
    // The two strict comparisons keep empty ranges out: a line from 16 to 18 gets no night range,
    // and one from 18 to 20 no day range. A line across the boundary gets both, so busy(4, 17, 19)
    // holds 61200 to 64800 by day and 64800 to 68400 by night.
    if (start < 18 * kHour) line.dayTime = module::DaySpan{start, std::min(end, 18 * kHour)};
    if (end > 18 * kHour) line.nightTime = module::DaySpan{std::max(start, 18 * kHour), end, true};
    return line;
}

// Changes its own copy of the line and returns it, so a variation can be written in place inside a
// case's list of lines.
TeachingLine with(TeachingLine line, auto change) {
    change(line);
    return line;
}

// The start hours of the slots, per day Monday..Sunday ("8 9 10"), in the slots' order.
std::array<std::string, 7> startsByDay(const std::vector<FreeSlot>& slots) {
    std::array<std::string, 7> days;
    for (const FreeSlot& slot : slots) {
        // Days run from 1 for Monday to 7 for Sunday, so the index is one less; a day of 0 would
        // wrap to a huge index.
        std::string& day = days[static_cast<std::size_t>(slot.day - 1)];
        // The division drops minutes: a slot starting at 09:30 would read as 9, so this text
        // confirms the hour but not the minutes.
        day += (day.empty() ? "" : " ") + std::to_string(slot.start / kHour);
    }
    return days;
}

std::array<std::string, 7> everyDay(const std::string& starts) {
    std::array<std::string, 7> days;
    days.fill(starts);
    return days;
}

// Replaces the whole text of the named days, numbered from 1, and leaves the others as given; {2,
// "11"} makes Tuesday's one expected start 11.
std::array<std::string, 7> except(std::array<std::string, 7> days,
                                  std::initializer_list<std::pair<int, std::string>> changed) {
    for (const auto& [day, starts] : changed) days[static_cast<std::size_t>(day - 1)] = starts;
    return days;
}

TEST(FreeSlots, ATableOfWeeks) {
    // The line being placed has dates but no day or hours, since the slot length comes from each
    // case. Its dates, 2 February to 26 June 2026, matter for the case whose other line ends on 30
    // January and so takes no time from it.
    const TeachingLine february{[] {
        TeachingLine line;
        line.subject = "MAT101";
        line.firstDate = DateTime::fromDate(2026, 2, 2).days;
        line.lastDate = DateTime::fromDate(2026, 6, 26).days;
        return line;
    }()};
    std::vector<TeachingLine> fullWeek;
    for (int day = 1; day <= 7; ++day) fullWeek.push_back(busy(day, 6, 22));
    // With 6 to 18 taken, what is left of working hours 6 to 22 is 18 to 22, which holds two-hour
    // slots at 18, 19 and 20.
    std::vector<TeachingLine> daysTaken;
    for (int day = 1; day <= 7; ++day) daysTaken.push_back(busy(day, 6, 18));

    // Starts are tried on the hour, and the last one is the closing hour less the length: 2 hours
    // within 16 to 21 gives 16 to 19. Lines may touch a slot but not overlap it. In the fragmented
    // week, Monday is taken 8 to 9 and 11:30 to 12, so 9 to 11 fits while 10 to 12 runs into
    // 11:30, and after 12 one hour is left before 13.
    const struct {
        const char* name;
        std::vector<TeachingLine> others;
        int hours;
        WorkingHours within;
        std::array<std::string, 7> starts;
    } cases[] = {
        {"empty week", {}, 2, {16, 21}, everyDay("16 17 18 19")},
        {"empty week, the default working hours", {}, 12, {6, 22}, everyDay("6 7 8 9 10")},
        {"full week", fullWeek, 1, {6, 22}, everyDay("")},
        {"fragmented: gaps between lines that end off the hour",
         {busy(1, 8, 9), busy(1, 11.5, 12), busy(2, 9.5, 10.25), busy(3, 10, 11)},
         2,
         {8, 13},
         except(everyDay("8 9 10 11"), {{1, "9"}, {2, "11"}, {3, "8 11"}})},
        {"night only: every day taken until 18:00", daysTaken, 2, {6, 22}, everyDay("18 19 20")},
        {"a line ending at 18:00 leaves 18:00 free",
         {busy(4, 16, 18)},
         1,
         {16, 20},
         except(everyDay("16 17 18 19"), {{4, "18 19"}})},
        {"other contracts' lines, inactive lines and lines of other dates",
         {with(busy(1, 18, 20), [](TeachingLine& l) { l.contract = "9"; }),
          with(busy(2, 18, 22), [](TeachingLine& l) { l.active = false; }),
          with(busy(3, 18, 22),
               [](TeachingLine& l) { l.lastDate = DateTime::fromDate(2026, 1, 30).days; }),
          with(busy(4, 17, 19), [](TeachingLine& l) { l.contract = "7"; })},
         2,
         {17, 22},
         except(everyDay("17 18 19 20"), {{1, "20"}, {4, "19 20"}})},
        {"a line without a day takes no time",
         {with(busy(5, 6, 22), [](TeachingLine& l) { l.day = 0; })},
         4,
         {18, 22},
         everyDay("18")},
        {"longer than the working hours", {}, 5, {18, 22}, everyDay("")},
        {"working hours that end before they start", {}, 1, {20, 19}, everyDay("")},
        {"working hours up to midnight are not valid", {}, 1, {22, 24}, everyDay("")},
    };
    for (const auto& c : cases) {
        // The aggregate is filled in member order: line, other lines, length, working hours. The
        // flags that make a slot keep a range are left at their defaults here and are tested
        // further down.
        module::SlotRequest request{february, c.others, c.hours, c.within};
        EXPECT_EQ(startsByDay(module::freeSlots(request)), c.starts) << c.name;
    }
}

TEST(FreeSlots, TheSubjectsDaysComeFirstThenTheEarliest) {
    TeachingLine line;
    line.subject = "MAT101";
    // Tuesday's subject line is at night, so it marks the day without taking any of 8 to 12.
    // Thursday's takes 8 to 10 and leaves one slot, at 10. Monday has another subject and loses
    // the start at 8. The four remaining days keep the starts 8, 9 and 10, which makes 3 + 1 + 2 +
    // 12 = 18 slots.
    const module::SlotRequest request{
        line,
        {busy(4, 8, 10, "MAT101"), busy(2, 19, 21, "MAT101"), busy(1, 8, 9),
         with(busy(6, 8, 9, "MAT101"), [](TeachingLine& l) { l.active = false; })},
        2,
        {8, 12}};
    const std::vector<FreeSlot> slots = module::freeSlots(request);
    // A fatal check, because the indexing below needs at least five slots.
    ASSERT_EQ(slots.size(), 3u + 1u + 2u + 4u * 3u);  // Tue, Thu, Mon, then four free days
    std::vector<std::string> firstFive;
    for (std::size_t i = 0; i < 5; ++i) firstFive.push_back(module::slotText(slots[i]));
    EXPECT_EQ(firstFive,
              (std::vector<std::string>{"Martes de 08:00 a 10:00", "Martes de 09:00 a 11:00",
                                        "Martes de 10:00 a 12:00", "Jueves de 10:00 a 12:00",
                                        "Lunes de 09:00 a 11:00"}));
    // Index 3 is Thursday's slot, the last on a day of the subject; index 4 is Monday's, where the
    // plain order by day and hour begins.
    EXPECT_TRUE(slots[3].subjectDay);
    EXPECT_FALSE(slots[4].subjectDay);
    EXPECT_FALSE(std::any_of(slots.begin(), slots.end(), [](const FreeSlot& s) {
        return s.day == 6 && s.subjectDay;  // an inactive line makes no subject day
    }));
}

TEST(FreeSlots, ASlotIsSplitAt1800AndMayBeMadeToKeepARange) {
    const FreeSlot across{3, 16 * kHour, 20 * kHour};
    EXPECT_EQ(across.dayHours(), 2);
    EXPECT_EQ(across.nightHours(), 2);
    EXPECT_EQ(across.dayTime()->end, 18 * kHour);
    EXPECT_EQ(across.nightTime()->start, 18 * kHour);
    EXPECT_TRUE(across.nightTime()->night);
    const FreeSlot evening{3, 18 * kHour, 20 * kHour};
    EXPECT_FALSE(evening.dayTime());
    EXPECT_EQ(evening.nightHours(), 2);
    const FreeSlot afternoon{3, 16 * kHour, 18 * kHour};
    EXPECT_FALSE(afternoon.nightTime());

    // Two hours within 15 to 21 could start from 15 to 19. Keeping the night range drops 15 and
    // 16, whose slots end by 18:00; keeping the day range drops 18 and 19. With both kept, 17 to
    // 19 is the one slot that has an hour on each side.
    module::SlotRequest request{TeachingLine{}, {}, 2, {15, 21}};
    request.keepNightTime = true;
    EXPECT_EQ(startsByDay(module::freeSlots(request))[0], "17 18 19");
    request.keepDayTime = true;
    EXPECT_EQ(startsByDay(module::freeSlots(request))[0], "17");
    request.keepNightTime = false;
    EXPECT_EQ(startsByDay(module::freeSlots(request))[0], "15 16 17");
}

// On a database: teacher kTeacher, contracts "7" (the header) and "8" active, "9" inactive.
class SlotSuggestionTest : public LinesTest {
protected:
    // Writes the row by SQL, past the line set and its checks, so the caller must give hours that
    // match the range. The start alone picks the columns: a range crossing 18:00 would land whole
    // in the day columns. For a night row dayHours goes into INT_NOCT and INT_DIUR is 0.
    void store(const std::string& contract, char day, int from, int to, const std::string& subject,
               int dayHours) {
        const bool night = from >= 18;
        exec("INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, COD_ASIG, DIA_SEMA," +
                 std::string(night ? " HIN_NOCT, HFI_NOCT, INT_DIUR, INT_NOCT"
                                   : " HIN_DIUR, HFI_DIUR, INT_DIUR, INT_NOCT") +
                 ", COD_FRAN) VALUES (1, :T, :C, :S, :D, :F, :E, :ID, :IN, 'A')",
             {{"T", DataType::Float, kTeacher},
              {"C", DataType::FixedString, contract},
              {"S", DataType::FixedString, subject},
              {"D", DataType::FixedString, std::string(1, day)},
              {"F", DataType::DateTime, time(from, 0)},
              {"E", DataType::DateTime, time(to, 0)},
              {"ID", DataType::SmallInt, night ? 0 : dayHours},
              {"IN", DataType::SmallInt, night ? dayHours : 0}});
    }
    void SetUp() override {
        LinesTest::SetUp();
        // A skip in the base SetUp returns from that function only, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        exec("INSERT INTO NM_CONTR (COD_EMPR, COD_EMPL, NRO_CONT, IND_ACTI) VALUES (1, " +
             sqlNumber(kTeacher) + ", '9', 'I')");
        store("7", '1', 8, 10, "MAT101", 2);   // the header's own line, same subject
        store("8", '1', 10, 12, "FIS101", 2);  // another active contract
        store("9", '1', 12, 14, "FIS101", 2);  // an inactive contract: not in the way
        store("8", '2', 18, 21, "FIS101", 3);  // another contract's night
        // The rows above did not pass through the line set, so the header's weekly hours are set
        // by hand to the 2 hours contract 7 holds. The header is opened last, to read all of this.
        exec("UPDATE NM_DHODO SET HOR_SEMA = 2, SUE_BASI = 0 WHERE NRO_CONT = '7'");
        openHeader(kTeacher, "7");
    }
    std::vector<std::string> texts(const std::vector<FreeSlot>& slots, std::size_t count) {
        std::vector<std::string> out;
        // Stops at the shorter of the two lengths, so too few slots show up as a failed comparison
        // and not as a read past the end.
        for (std::size_t i = 0; i < count && i < slots.size(); ++i)
            out.push_back(module::slotText(slots[i]));
        return out;
    }
};

TEST_F(SlotSuggestionTest, ANewLineGetsTheTeachersFreeTimeInOneRequest) {
    lines().append();
    lines().setFieldValue("COD_ASIG", "MAT101");
    lines().setFieldValue("HOR_CONT", 3);
    // Forgets the requests made by opening and typing, so the count covers the suggestion alone.
    // It stays at 1 through the later calls, which shows that freeSlotsFor and impactOf work from
    // what the constructor read.
    counting.requests.clear();
    const module::SlotSuggestion suggestion(*dm);
    EXPECT_EQ(counting.requests.size(), 1u);
    EXPECT_EQ(suggestion.lineHours(), 3);  // no hours yet: the contracted ones
    EXPECT_FALSE(suggestion.keepsDayTime() || suggestion.keepsNightTime());

    // On Monday contract 7 takes 8 to 10 and contract 8 takes 10 to 12, while the inactive
    // contract's 12 to 14 does not count, so 12 to 14 is left. Monday leads because MAT101 is
    // already taught that day.
    const std::vector<FreeSlot> monday = suggestion.freeSlotsFor(2, {8, 14});
    EXPECT_EQ(texts(monday, 3),
              (std::vector<std::string>{"Lunes de 12:00 a 14:00", "Martes de 08:00 a 10:00",
                                        "Martes de 09:00 a 11:00"}));
    EXPECT_TRUE(monday.front().subjectDay);
    // Three hours within 17 to 22 can start at 17, 18 or 19, and all three overlap Tuesday's 18 to
    // 21.
    const std::vector<FreeSlot> evening = suggestion.freeSlotsFor(3, {17, 22});
    EXPECT_EQ(startsByDay(evening)[1], "");  // Tuesday's night is the other contract's
    EXPECT_EQ(counting.requests.size(), 1u);

    // Contract 7 holds 2 hours; the slot adds 3, one of them at night.
    const FreeSlot across{3, 17 * 3600, 20 * 3600};
    // The slot counts one hour before 18:00 and two after it, and the effect takes their sum: 2 +
    // 3 = 5 weekly hours.
    const module::SalaryImpact impact = suggestion.impactOf(across);
    EXPECT_EQ(impact.now.hours, 2);
    EXPECT_EQ(impact.after.hours, 5);
    EXPECT_DOUBLE_EQ(impact.after.salary, kCategoryValue * 5 * 4);
    EXPECT_EQ(counting.requests.size(), 1u);
}

TEST_F(SlotSuggestionTest, AChosenSlotIsEnteredAsTypedAndSaved) {
    lines().append();
    lines().setFieldValue("COD_ASIG", "MAT101");
    // Built before the slot is applied, so it sees the new line without hours and its forecast
    // adds the full 4 hours to the stored 2.
    const module::SlotSuggestion suggestion(*dm);
    module::applySlot(lines(), FreeSlot{3, 16 * 3600, 20 * 3600});
    EXPECT_EQ(lines().fieldValue("DIA_SEMA").asString(), "3");
    EXPECT_EQ(lines().fieldValue("HIN_DIUR").asDateTime(), time(16, 0));
    EXPECT_EQ(lines().fieldValue("HFI_DIUR").asDateTime(), time(18, 0));
    EXPECT_EQ(lines().fieldValue("HIN_NOCT").asDateTime(), time(18, 0));
    EXPECT_EQ(lines().fieldValue("HFI_NOCT").asDateTime(), time(20, 0));
    // The end checks computed the intensities, as for typed hours.
    EXPECT_EQ(lines().fieldValue("INT_DIUR").asInteger(), 2);
    EXPECT_EQ(lines().fieldValue("INT_NOCT").asInteger(), 2);
    // The forecast is taken before posting and compared with the header columns afterwards, which
    // ties the preview to the totals that saving really writes.
    const module::SalaryImpact expected = suggestion.impactOf(FreeSlot{3, 16 * 3600, 20 * 3600});
    lines().post();
    EXPECT_TRUE(questions().empty());  // no clash to ask about
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(expected.after.hours));
    EXPECT_EQ(headerColumn(kTeacher, "7", "SUE_BASI"), Value(expected.after.salary));
}

TEST_F(SlotSuggestionTest, AStoredLineMovesKeepingTheRangesItHolds) {
    ASSERT_TRUE(lines().locate("DIA_SEMA", {Value("1")}));
    const module::SlotSuggestion suggestion(*dm);  // the browsed line
    EXPECT_EQ(suggestion.lineHours(), 2);
    EXPECT_TRUE(suggestion.keepsDayTime());
    EXPECT_FALSE(suggestion.keepsNightTime());
    // Its own Monday 08:00-10:00 is free for it; 18:00 onwards would drop its day range.
    const std::vector<FreeSlot> slots = suggestion.freeSlotsFor(2, {8, 22});
    EXPECT_EQ(texts(slots, 1), std::vector<std::string>{"Lunes de 08:00 a 10:00"});
    for (const FreeSlot& slot : slots) EXPECT_GT(slot.dayHours(), 0);
    // Moving it leaves the stored 2 hours as they are in the effect.
    EXPECT_EQ(suggestion.impactOf(slots.front()).after.hours, 2);

    // applySlot puts a browsed line into edit by itself but does not post, so the caller decides
    // when to save.
    module::applySlot(lines(), FreeSlot{5, 14 * 3600, 16 * 3600});
    EXPECT_EQ(lines().state(), db::DataSetState::Edit);
    lines().post();
    EXPECT_EQ(
        scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE NRO_CONT = '7' AND DIA_SEMA = '5'").asInteger(),
        1);
}

TEST_F(SlotSuggestionTest, WithoutALineOrAHeaderThereIsNothingToSuggest) {
    openHeader(kTeacher, "8");
    exec("DELETE FROM NM_DDHOD WHERE NRO_CONT = '8'");
    // Closing and reopening the header makes the line set read again, now without the rows just
    // deleted by SQL.
    header().close();
    openHeader(kTeacher, "8");
    try {
        module::SlotSuggestion suggestion(*dm);
        // FAIL returns from the test, so the message is checked only when the constructor threw.
        FAIL() << "a suggestion without a line";
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "Primero agregue o elija una línea del horario.");
    }
    header().append();
    // The braces matter: with parentheses the statement would declare a pointer named dm and build
    // no suggestion, so nothing could throw.
    EXPECT_THROW(module::SlotSuggestion{*dm}, Error);
}

}  // namespace
}  // namespace zd::test
