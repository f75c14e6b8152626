// The warning before a line is saved when the teacher would be in two places at once: which
// lines clash, the question, and what Yes and No do to the save.
#include <gtest/gtest.h>

#include "lines_fixture.h"
#include "module/lines/teacher_lines.h"
#include "platform/core/text.h"

namespace zd::test {
namespace {

// The end may be earlier on the clock than the start, as in the 22:00 to 01:00 case below.
struct Hours {
    int fromHour, fromMinute, toHour, toMinute;
};

// A stored line of the fixture's company unless told otherwise.
struct StoredLine {
    // The defaults describe an active Tuesday line of contract 8, valid from 2 February to 26 June
    // 2026. The two time ranges start empty, so a test has to set the hours it wants to compare.
    double teacher = kTeacher;
    std::string contract = "8";
    char day = '2';
    std::optional<Hours> dayTime, nightTime;
    // Held as Value rather than DateTime so that a case can leave the dates null.
    Value first = DateTime::fromDate(2026, 2, 2), last = DateTime::fromDate(2026, 6, 26);
    std::string state = "A";
    int company = 1;
};

class ClashTest : public LinesTest {
protected:
    // Inserts the row directly with SQL, past the lines dataset, so preparing a clash neither asks
    // a question nor triggers the check under test.
    void store(const StoredLine& line) {
        auto time = [](const std::optional<Hours>& h, bool end) {
            // An absent range stores null in both its start and its end column, never in one of
            // them.
            if (!h) return Value();
            return Value(end ? LinesTest::time(h->toHour, h->toMinute)
                             : LinesTest::time(h->fromHour, h->fromMinute));
        };
        exec(
            "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, COD_ASIG, COD_GRUP, DIA_SEMA,"
            " HIN_DIUR, HFI_DIUR, HIN_NOCT, HFI_NOCT, INT_DIUR, INT_NOCT, FEC_INIC, FEC_FINA,"
            " COD_FRAN) VALUES (:E, :T, :C, 'FIS101', 'G1', :D, :HID, :HFD, :HIN, :HFN, 0, 0,"
            " :FI, :FF, :S)",
            {{"E", DataType::SmallInt, line.company},
             {"T", DataType::Float, line.teacher},
             {"C", DataType::FixedString, line.contract},
             {"D", DataType::FixedString, std::string(1, line.day)},
             {"HID", DataType::DateTime, time(line.dayTime, false)},
             {"HFD", DataType::DateTime, time(line.dayTime, true)},
             {"HIN", DataType::DateTime, time(line.nightTime, false)},
             {"HFN", DataType::DateTime, time(line.nightTime, true)},
             {"FI", DataType::DateTime, line.first},
             {"FF", DataType::DateTime, line.last},
             {"S", DataType::FixedString, line.state}});
    }
    // A new line of contract 7 on `day` with the given ranges, from February to June 2026.
    void appendNew(char day, std::optional<Hours> dayTime, std::optional<Hours> nightTime = {}) {
        // Leaves the line in insert state without posting it, so the caller can set more fields
        // first or expect post() to throw. A range that is not given leaves its two fields
        // untouched.
        lines().append();
        lines().setFieldValue("COD_ASIG", "MAT101");
        lines().setFieldValue("COD_GRUP", "G2");
        lines().setFieldValue("DIA_SEMA", std::string(1, day));
        if (dayTime) {
            lines().setFieldValue("HIN_DIUR", time(dayTime->fromHour, dayTime->fromMinute));
            lines().setFieldValue("HFI_DIUR", time(dayTime->toHour, dayTime->toMinute));
        }
        if (nightTime) {
            lines().setFieldValue("HIN_NOCT", time(nightTime->fromHour, nightTime->fromMinute));
            lines().setFieldValue("HFI_NOCT", time(nightTime->toHour, nightTime->toMinute));
        }
        lines().setFieldValue("FEC_INIC", date(2026, 2, 2));
        lines().setFieldValue("FEC_FINA", date(2026, 6, 26));
        lines().setFieldValue("COD_FRAN", "A");
    }
    std::vector<std::string> clashQuestions() const {
        std::vector<std::string> asked;
        // Saving can ask other questions too, for instance about dates, so just those that begin
        // with the clash text are kept; rfind with position 0 is a prefix test.
        for (const std::string& q : questions())
            if (q.rfind("Esta línea se cruza", 0) == 0) asked.push_back(q);
        return asked;
    }
    // Counts rows in the table instead of the dataset, so a line that is still pending in the
    // dataset does not count as saved.
    int linesStored(const std::string& contract) {
        return static_cast<int>(
            scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE COD_EMPL = :T AND NRO_CONT = :C",
                   {{"T", DataType::Float, kTeacher}, {"C", DataType::FixedString, contract}})
                .asInteger());
    }
};

TEST_F(ClashTest, WhichLinesClashWithANewTuesdayLineFrom0900To1100) {
    // Adds the contracts two of the cases rely on: an inactive contract 9 in company 1, and an
    // active contract 1 in company 2. In the second case, then, the company is what rules out the
    // clash.
    exec("INSERT INTO NM_CONTR (COD_EMPR, COD_EMPL, NRO_CONT, IND_ACTI) VALUES (1, " +
         sqlNumber(kTeacher) + ", '9', 'I'), (2, " + sqlNumber(kTeacher) + ", '1', 'A')");
    const Hours nineToEleven{9, 0, 11, 0};
    // The base line shares the hour from 09:00 to 10:00 with the new line, so without a change it
    // clashes.
    StoredLine tuesday8to10;
    tuesday8to10.dayTime = Hours{8, 0, 10, 0};
    // Works on a copy, so each case differs from the clashing base line just in what its lambda
    // changes, and that change explains the expected result.
    auto with = [&](auto change) {
        StoredLine line = tuesday8to10;
        change(line);
        return line;
    };
    // other is the line already stored; dayTime and nightTime belong to the new line. Missing
    // information counts towards a clash: a stored line without dates or without a state is
    // treated as valid and active.
    const struct {
        const char* name;
        StoredLine other;
        std::optional<Hours> dayTime, nightTime;
        bool clashes;
    } cases[] = {
        {"another contract sharing an hour", tuesday8to10, nineToEleven, {}, true},
        {"a line of the same contract",
         with([](StoredLine& l) { l.contract = "7"; }),
         nineToEleven,
         {},
         true},
        {"one inside the other",
         with([](StoredLine& l) {
             l.dayTime = Hours{9, 30, 10, 0};
         }),
         nineToEleven,
         {},
         true},
        {"ends touching: 11:00 to 12:00",
         with([](StoredLine& l) {
             // Touching ends share no time: a class ending at 11:00 leaves the teacher free for
             // one starting at 11:00. The next case checks the same at the other end, at 09:00.
             l.dayTime = Hours{11, 0, 12, 0};
         }),
         nineToEleven,
         {},
         false},
        {"ends touching: 07:00 to 09:00",
         with([](StoredLine& l) {
             l.dayTime = Hours{7, 0, 9, 0};
         }),
         nineToEleven,
         {},
         false},
        {"another day", with([](StoredLine& l) { l.day = '3'; }), nineToEleven, {}, false},
        {"night against night",
         with([](StoredLine& l) {
             l.dayTime.reset();
             l.nightTime = Hours{18, 0, 21, 0};
         }),
         {},
         Hours{20, 0, 22, 0},
         true},
        {"day ending at 18:00 against night starting at 18:00",
         with([](StoredLine& l) {
             // Here one line has day hours and the other night hours, and 18:00 is merely where
             // they touch, so there is no clash.
             l.dayTime.reset();
             l.nightTime = Hours{18, 0, 21, 0};
         }),
         Hours{16, 0, 18, 0},
         {},
         false},
        {"another line's night against this line's day and night", with([](StoredLine& l) {
             // The stored line keeps its day range from 08:00 to 10:00, which misses both new
             // ranges. The clash comes from the nights: 19:00 to 20:00 and 18:30 to 19:30 share
             // the half hour from 19:00.
             l.nightTime = Hours{19, 0, 20, 0};
         }),
         Hours{12, 0, 13, 0}, Hours{18, 30, 19, 30}, true},
        {"a stored night range 22:00 to 01:00 of Monday does not run into Tuesday",
         with([](StoredLine& l) {
             // If the range were carried past midnight, it would share 00:00 to 01:00 with the new
             // Tuesday line. A range belongs to its own weekday, so it does not.
             l.day = '1';
             l.dayTime.reset();
             l.nightTime = Hours{22, 0, 1, 0};
         }),
         Hours{0, 0, 2, 0},
         {},
         false},
        {"dates that do not meet",
         with([](StoredLine& l) {
             // The stored line ends on 1 February and the new one starts on the 2nd, so no date
             // belongs to both.
             l.first = DateTime::fromDate(2025, 7, 1);
             l.last = DateTime::fromDate(2026, 2, 1);
         }),
         nineToEleven,
         {},
         false},
        {"dates meeting on one day",
         with([](StoredLine& l) {
             // Both end dates are inclusive: 2 February is the last day of one line and the first
             // of the other, and that single day is enough.
             l.first = DateTime::fromDate(2025, 7, 1);
             l.last = DateTime::fromDate(2026, 2, 2);
         }),
         nineToEleven,
         {},
         true},
        {"a line without dates",
         with([](StoredLine& l) { l.first = l.last = Value(); }),
         nineToEleven,
         {},
         true},
        {"an inactive line", with([](StoredLine& l) { l.state = "I"; }), nineToEleven, {}, false},
        {"a line without a state counts as active",
         with([](StoredLine& l) { l.state = ""; }),
         nineToEleven,
         {},
         true},
        {"an inactive contract",
         with([](StoredLine& l) { l.contract = "9"; }),
         nineToEleven,
         {},
         false},
        {"another company",
         with([](StoredLine& l) {
             l.company = 2;
             l.contract = "1";
         }),
         nineToEleven,
         {},
         false},
        {"another teacher",
         with([](StoredLine& l) {
             // The contract changes along with the teacher, since contract 5 is the one this case
             // pairs with kOtherTeacher.
             l.teacher = kOtherTeacher;
             l.contract = "5";
         }),
         nineToEleven,
         {},
         false},
    };
    openHeader(kTeacher, "7");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the stored line and the line saved by the previous case, either of which could
        // clash with the next one.
        exec("DELETE FROM NM_DDHOD");
        store(c.other);
        // The rows were changed by SQL behind the dataset, so it is reopened to read them afresh.
        lines().close();
        lines().open();
        // Clears the questions of the previous case, which would otherwise be counted again, and
        // renews the Yes it may have used up.
        dialogs.shown.clear();
        dialogs.answers = {true};
        appendNew('2', c.dayTime, c.nightTime);
        lines().post();
        EXPECT_EQ(clashQuestions().size(), c.clashes ? 1u : 0u);
        // The save must go through in either case: with Yes when there is a clash, and without a
        // clash question when there is none.
        EXPECT_EQ(lines().state(), db::DataSetState::Browse);
    }
}

TEST_F(ClashTest, TheQuestionNamesEveryClashingLineAndIsAskedOutsideAnyTransaction) {
    StoredLine other;
    other.dayTime = Hours{8, 0, 10, 0};
    store(other);
    // The same object is changed and stored a second time, giving one clashing line in another
    // contract and one in the contract being edited.
    other.contract = "7";
    other.dayTime = Hours{10, 30, 12, 0};
    store(other);
    openHeader(kTeacher, "7");

    // Wraps the scripted dialogs to look at the connection at the moment of asking. A question can
    // stay open for as long as the user likes, and an open transaction would hold its locks all
    // that time.
    struct Watching : suite::ScriptedDialogs {
        server::Connection* server = nullptr;
        bool askedInTransaction = false;
        bool confirm(const std::string& text) override {
            // The flag is kept once set, so a later question of the same save cannot erase what an
            // earlier one found.
            askedInTransaction = askedInTransaction || server->inTransaction();
            return ScriptedDialogs::confirm(text);
        }
    } watching;
    watching.server = connection.get();
    watching.answers = {true};
    suite::DialogsGuard guard(&watching);
    appendNew('2', Hours{9, 0, 11, 0});
    lines().post();

    ASSERT_FALSE(watching.shown.empty());  // then the expiry-date question of the save
    // Contract 7 comes first although it was stored second and starts later, so the list follows
    // neither the order of insertion nor the hour. Each entry repeats the range of the new line
    // that it crosses.
    EXPECT_EQ(watching.shown[0],
              "confirm: Esta línea se cruza con 2 líneas del mismo docente:\n"
              "\n- Contrato 7, FIS101 Física mecánica, grupo G1, Martes de 10:30 a 12:00"
              " (esta línea: 09:00 a 11:00)"
              "\n- Contrato 8, FIS101 Física mecánica, grupo G1, Martes de 08:00 a 10:00"
              " (esta línea: 09:00 a 11:00)"
              "\n\n¿Desea guardarla de todos modos?");
    EXPECT_FALSE(watching.askedInTransaction);
    // One line of contract 7 was stored by the test, and the second is the one just saved.
    EXPECT_EQ(linesStored("7"), 2);  // Yes saves
}

// No answer is scripted before the first save, and the test relies on that counting as No.
TEST_F(ClashTest, NoKeepsTheNewLineInInsertWithEveryValueAndShowsNoError) {
    StoredLine other;
    other.dayTime = Hours{8, 0, 10, 0};
    store(other);
    openHeader(kTeacher, "7");
    appendNew('2', Hours{9, 0, 11, 0});
    lines().setFieldValue("HOR_CONT", 2);

    // Abort cancels the save silently: it reaches the caller as an exception, but no error box is
    // shown for it.
    EXPECT_THROW(lines().post(), Abort);

    EXPECT_EQ(clashQuestions().size(), 1u);
    EXPECT_EQ(dialogs.shown.size(), 1u);  // the question only: no error box
    EXPECT_EQ(lines().state(), db::DataSetState::Insert);
    EXPECT_EQ(trim(lines().fieldValue("COD_ASIG").asString()), "MAT101");
    EXPECT_EQ(trim(lines().fieldValue("COD_GRUP").asString()), "G2");
    EXPECT_EQ(lines().fieldValue("HIN_DIUR"), Value(time(9, 0)));
    EXPECT_EQ(lines().fieldValue("HFI_DIUR"), Value(time(11, 0)));
    // The test never sets this field: the two hours follow from the range 09:00 to 11:00, and they
    // must survive the refusal too.
    EXPECT_EQ(lines().fieldValue("INT_DIUR"), Value(2));
    EXPECT_EQ(lines().fieldValue("HOR_CONT"), Value(2));
    EXPECT_EQ(linesStored("7"), 0);

    // The line is still pending, so posting again needs no re-entry. The list of shown questions
    // was not cleared, which is why the count goes from 1 to 2.
    dialogs.answers = {true};  // asked again on the next save
    lines().post();
    EXPECT_EQ(clashQuestions().size(), 2u);
    EXPECT_EQ(linesStored("7"), 1);
}

TEST_F(ClashTest, OneRequestPerSaveAndNoneForALineWithoutHoursOrUnchanged) {
    StoredLine own;
    own.contract = "7";
    own.dayTime = Hours{9, 0, 11, 0};
    // The stored copy has the same hours as the edited line, so a check that failed to leave the
    // line itself out would report a clash.
    store(own);  // the line compared with itself while it is edited
    openHeader(kTeacher, "7");
    // The count is cumulative, so a value that stays at 1 after the later saves means they made no
    // request.
    const auto requests = [&] { return counting.countOf(module::kTeacherLinesProvider); };

    lines().edit();
    lines().setFieldValue("COD_GRUP", "G7");
    lines().post();
    EXPECT_EQ(requests(), 1);
    EXPECT_TRUE(clashQuestions().empty());

    appendNew('2', {});  // no hours: nothing to compare
    lines().post();
    EXPECT_EQ(requests(), 1);

    // The append left the cursor on the new line without hours, so the test has to go back to the
    // one that could be compared.
    lines().first();  // the FIS101 line with hours
    lines().edit();
    lines().setFieldValue("HOR_CONT", 3);
    lines().setFieldValue("COD_FRAN", "I");  // an inactive line clashes with none
    lines().post();
    EXPECT_EQ(requests(), 1);
}

}  // namespace
}  // namespace zd::test
