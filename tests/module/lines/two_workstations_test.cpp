// Two workstations saving lines of one contract at the same moment: the header's weekly hours
// and base salary always equal what its lines say. Each workstation is a process of its own
// (this test program again, running the disabled workstation test on the shared database);
// a save refused because the other changed the header is re-queried and saved again, as a
// user told to re-query would. Runs on SQLite and, in its PostgreSQL registration, on the
// server.
#include <cstdlib>
#include <memory>

#include "lines_fixture.h"
#include "support/child_process.h"

namespace zd::test {
namespace {

constexpr int kSavesEach = 150;

// A user who confirms every question (the lines of both workstations overlap in time, and
// the clash warning is answered Yes).
class AnswersYes : public suite::ScriptedDialogs {
public:
    bool confirm(const std::string& text) override {
        ScriptedDialogs::confirm(text);
        return true;
    }
};

int envNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

// One workstation: saves ZD_SAVES lines of kHours day-time hours on contract "7", then
// prints "guardadas <saved> rechazadas <refused>".
TEST_F(LinesTest, DISABLED_WorkstationSavingLinesOfOneContract) {
    const int saves = envNumber("ZD_SAVES", 1);
    const int hours = envNumber("ZD_HOURS", 1);
    int saved = 0, refused = 0;
    AnswersYes yes;
    suite::DialogsGuard guard(&yes);
    openHeader(kTeacher, "7");
    while (saved < saves && refused < 20 * saves) {
        try {
            appendLine(hours, 0);
            lines().post();
            ++saved;
        } catch (const Error&) {
            ++refused;
            // Told to re-query: what the line set still holds is given up (its cancel
            // totals the header again, which is refused the same way), then the header is
            // read afresh.
            try {
                if (lines().isEditing()) lines().cancel();
            } catch (const Error&) {}
            if (header().isEditing()) header().cancel();
            header().close();
            openHeader(kTeacher, "7");
        }
    }
    std::printf("guardadas %d rechazadas %d\n", saved, refused);
    std::fflush(stdout);
}

std::unique_ptr<ChildProcess> startWorkstation(int hours) {
    setenv("ZD_HOURS", std::to_string(hours).c_str(), 1);
    auto child = std::make_unique<ChildProcess>(std::vector<std::string>{
        "/proc/self/exe", "--gtest_also_run_disabled_tests",
        "--gtest_filter=LinesTest.DISABLED_WorkstationSavingLinesOfOneContract"});
    return child;
}

// The workstation's closing line, read within the time limit.
std::string closingLine(ChildProcess& child) {
    while (auto line = child.readLine(std::chrono::seconds(240)))
        if (line->rfind("guardadas ", 0) == 0) return *line;
    return "(la estación no terminó)";
}

TEST_F(LinesTest, TwoWorkstationsSavingLinesOfOneContractKeepItsTotals) {
    setenv("ZD_SHARED_DB", target.c_str(), 1);
    setenv("ZD_SAVES", std::to_string(kSavesEach).c_str(), 1);
    auto one = startWorkstation(1);
    auto two = startWorkstation(2);
    for (const char* name : {"ZD_SHARED_DB", "ZD_SAVES", "ZD_HOURS"}) unsetenv(name);
    const std::string first = closingLine(*one), second = closingLine(*two);
    const std::string expected = "guardadas " + std::to_string(kSavesEach);
    EXPECT_EQ(first.rfind(expected, 0), 0u) << first;
    EXPECT_EQ(second.rfind(expected, 0), 0u) << second;

    const Value lineCount =
        scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE COD_EMPL = :T AND NRO_CONT = '7'",
               {{"T", DataType::Float, kTeacher}});
    EXPECT_EQ(lineCount, Value(2 * kSavesEach));
    const int hours = 3 * kSavesEach;  // 1 hour from one workstation, 2 from the other
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(hours));
    EXPECT_EQ(headerColumn(kTeacher, "7", "SUE_BASI"), Value(kCategoryValue * hours * 4));
}

}  // namespace
}  // namespace zd::test
