// Which lines of a batch clash, found by sweeping each day's spans: the pairs the plain
// comparison of every pair of lines finds, in batch order.
#include <gtest/gtest.h>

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
