// Which lines of a batch clash, found by sweeping each day's spans: the pairs the plain
// comparison of every pair of lines finds, in batch order.
#include <gtest/gtest.h>

#include <random>
#include <tuple>

#include "module/lines/batch_clashes.h"

namespace zd::test {
namespace {

using module::BatchClash;
using module::BatchLine;
using module::TeachingLine;

TeachingLine line(int day, int fromHour, int toHour, double firstDay = 1, double lastDay = 100,
                  bool active = true) {
    TeachingLine l;
    l.contract = "7";
    l.subject = "MAT101";
    l.day = day;
    l.dayTime = module::DaySpan{fromHour * 3600, toHour * 3600, false};
    l.firstDate = firstDay;
    l.lastDate = lastDay;
    l.active = active;
    return l;
}

TEST(BatchClashes, FindsEveryMeetingPairInBatchOrderAndNothingElse) {
    const std::vector<TeachingLine> stored = {
        line(1, 8, 10),           // meets rows 2 and 3
        line(1, 9, 11),           // meets rows 2 and 3 too; the two stored lines are not asked
        line(1, 7, 9, 200, 300),  // Monday 7-9, but in other dates
    };
    const std::vector<BatchLine> batch = {
        {2, line(1, 7, 8)},                  // ends as the first stored line starts
        {3, line(1, 7, 10)},                 // meets both stored lines and row 2
        {4, line(2, 7, 10)},                 // Tuesday: alone
        {5, line(1, 7, 10, 1, 100, false)},  // inactive: clashes with nothing
        {6, line(1, 10, 12)},                // meets the second stored line only
    };
    std::vector<std::pair<int, int>> found;  // (row, other row; 0 for a stored line)
    std::vector<int> storedHours;            // the stored line met, by its start hour
    for (const BatchClash& c : module::batchClashes(batch, stored)) {
        found.push_back({c.row, c.otherRow});
        if (c.otherRow == 0) storedHours.push_back(c.clash.theirs.start / 3600);
    }
    EXPECT_EQ(found, (std::vector<std::pair<int, int>>{{3, 0}, {3, 0}, {3, 2}, {6, 0}}));
    EXPECT_EQ(storedHours, (std::vector<int>{8, 9, 9}));
}

// Lines drawn on a small grid of days, hours and dates — dates missing, single days, and a
// first date after the last among them — so that most kinds of meeting occur: the sweep
// finds exactly the pairs that comparing every pair finds, in the same order.
TEST(BatchClashes, TheSweepFindsWhatComparingEveryPairFinds) {
    std::mt19937 draw(7);
    const auto pick = [&](int n) { return static_cast<int>(draw() % static_cast<unsigned>(n)); };
    const auto randomLine = [&] {
        const int from = 6 + pick(12);
        TeachingLine l =
            line(1 + pick(2), from, from + 1 + pick(3), 1 + pick(30), 1 + pick(30), pick(8) != 0);
        if (pick(6) == 0) l.firstDate.reset();
        if (pick(6) == 0) l.lastDate.reset();
        if (pick(3) == 0) l.nightTime = module::DaySpan{(18 + pick(3)) * 3600, 22 * 3600, true};
        return l;
    };
    for (int round = 0; round < 20; ++round) {
        std::vector<TeachingLine> stored;
        for (int i = 0; i < 15; ++i) stored.push_back(randomLine());
        std::vector<BatchLine> batch;
        for (int i = 0; i < 40; ++i) batch.push_back({i + 2, randomLine()});

        // Each batch line against the stored lines, then the earlier batch lines: (row, other
        // row, the starts of the spans that meet).
        std::vector<std::tuple<int, int, int, int>> expected;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            for (const TeachingLine& other : stored)
                for (const module::Clash& c : module::clashesOf(batch[i].line, {other}))
                    expected.emplace_back(batch[i].row, 0, c.mine.start, c.theirs.start);
            for (std::size_t j = 0; j < i; ++j)
                for (const module::Clash& c : module::clashesOf(batch[i].line, {batch[j].line}))
                    expected.emplace_back(batch[i].row, batch[j].row, c.mine.start, c.theirs.start);
        }
        std::vector<std::tuple<int, int, int, int>> found;
        for (const BatchClash& c : module::batchClashes(batch, stored))
            found.emplace_back(c.row, c.otherRow, c.clash.mine.start, c.clash.theirs.start);
        ASSERT_FALSE(expected.empty());
        ASSERT_EQ(found, expected) << "round " << round;
    }
}

TEST(BatchClashes, TheQuestionNamesTheRowTheDayAndTheOtherLine) {
    const std::vector<BatchLine> batch = {{2, line(1, 7, 9)}, {3, line(1, 8, 10)}};
    EXPECT_EQ(module::batchClashQuestion(module::batchClashes(batch, {line(1, 6, 8)})),
              "Hay 2 cruces con otras líneas del mismo docente:\n"
              "\n- Fila 2, Lunes de 07:00 a 09:00: con Contrato 7, MAT101, Lunes de 06:00 a 08:00"
              "\n- Fila 3, Lunes de 08:00 a 10:00: con la fila 2 (Contrato 7, MAT101, Lunes de "
              "07:00 a 09:00)"
              "\n\n¿Desea guardar las líneas de todos modos?");
}

}  // namespace
}  // namespace zd::test
