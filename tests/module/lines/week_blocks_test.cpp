// The week as a picture: the blocks of a demo teacher's header, across contracts when asked,
// following the line set's edits, and the rows and lanes of the picture.
#include <gtest/gtest.h>

#include <algorithm>

#include "module/lines/schedule_clashes.h"
#include "module/lines/week_lines.h"
#include "server/demo/demo_data.h"
#include "support/module_harness.h"

namespace zd::test {
namespace {

using module::WeekBlock;
using module::WeekPicture;

// One block as "<day> <hours> <contract> <subject>[ choque][ lane/lanes]".
std::string describe(const WeekBlock& b) {
    // The subject name is appended even when it is empty, so such a block's text ends in a space,
    // and a clash then shows two spaces before "choque".
    std::string text = std::to_string(b.line.day) + " " + module::spanText(b.span) + " " +
                       b.line.contract + " " + b.line.subject + " " + b.line.subjectName;
    if (b.clash) text += " choque";
    // Lanes count from 0 in the block and from 1 in the text: lane 0 of 2 prints "1/2". A block
    // that has its column to itself prints no lane.
    if (b.lanes > 1) text += " " + std::to_string(b.lane + 1) + "/" + std::to_string(b.lanes);
    return text;
}

// Keeps the picture's own order, so the comparisons below also pin how blocks are sorted: by day,
// then by starting time.
std::vector<std::string> describe(const WeekPicture& picture) {
    std::vector<std::string> all;
    for (const WeekBlock& b : picture.blocks) all.push_back(describe(b));
    return all;
}

class WeekOfDemoTeacher : public ModuleHarnessOf<module::DataModuleCore> {
protected:
    void SetUp() override {
        ModuleHarnessOf::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the demo
        // data would be loaded into a harness that was not set up.
        if (IsSkipped()) return;
        server::loadDemoData(target);
        suite::application().tag = 3;
        dm->QryDiZoduv.open();
        // The week is drawn for the header's current record, so the header must stand on this
        // teacher's contract "1" before a picture is asked for.
        ASSERT_TRUE(dm->QryDiZoduv.locate("COD_EMPL;NRO_CONT", {1045678123.0, "1"}));
        week.emplace(*dm);
    }
    std::optional<module::WeekLines> week;  // made once the data module is
};

TEST_F(WeekOfDemoTeacher, TheContractsBlocksWithTheClashAgainstTheOtherContractOutlined) {
    const WeekPicture own = week->picture(false);
    EXPECT_EQ(describe(own), (std::vector<std::string>{
                                 "1 18:00 a 20:00 1 BIO101 Biología celular",
                                 "2 08:00 a 10:00 1 ANA101 Anatomía humana choque",
                                 "4 08:00 a 10:00 1 ANA101 Anatomía humana",
                             }));
    // Rows are half hours from midnight: 12 * 30 minutes is 06:00. The blocks only span 08:00 to
    // 20:00, so 06:00 to 22:00 is the least the picture shows.
    EXPECT_EQ(own.firstRow, 12);  // 06:00
    EXPECT_EQ(own.lastRow, 44);   // 22:00
    for (const WeekBlock& b : own.blocks) EXPECT_TRUE(b.currentContract);
    // The clash is against a line that is not shown, and names it.
    EXPECT_EQ(own.blocks[1].clashesWith,
              (std::vector<std::string>{
                  "Contrato 2, MAT101 Matemáticas básicas, grupo G4, Martes de 09:00 a 11:00"}));

    const WeekPicture all = week->picture(true);
    // Monday's blocks meet at 20:00 without a clash, since one ends as the other starts. Tuesday's
    // overlap from 09:00 to 10:00, so both are marked and split the column into two lanes.
    EXPECT_EQ(describe(all), (std::vector<std::string>{
                                 "1 18:00 a 20:00 1 BIO101 Biología celular",
                                 "1 20:00 a 22:00 2 MAT101 Matemáticas básicas",
                                 "2 08:00 a 10:00 1 ANA101 Anatomía humana choque 1/2",
                                 "2 09:00 a 11:00 2 MAT101 Matemáticas básicas choque 2/2",
                                 "4 08:00 a 10:00 1 ANA101 Anatomía humana",
                                 "5 14:00 a 16:00 2 MAT101 Matemáticas básicas",
                             }));
    EXPECT_FALSE(all.blocks[1].currentContract);
    EXPECT_EQ(all.blocks[1].line.row, -1);  // another contract's block selects no line
    EXPECT_EQ(module::blockLabel(all.blocks[3]),
              (std::vector<std::string>{"¡Cruce!", "Contrato 2", "MAT101 Matemáticas básicas",
                                        "Grupo G4", "09:00–11:00"}));
    EXPECT_EQ(week->reads(), 1);  // the other contracts were read once for this header
}

TEST_F(WeekOfDemoTeacher, ThePictureFollowsAnEditAtOnceWithoutAskingTheServer) {
    db::ClientDataSet& lines = dm->QryNmDdhod;
    week->picture(true);
    ASSERT_TRUE(lines.locate("DIA_SEMA", {"2"}));
    // recNo counts from 1 and a block's row from 0.
    const int row = lines.recNo() - 1;
    // The edit is left unposted on purpose: the picture has to show the values still being typed.
    lines.edit();
    lines.setFieldValue("HIN_DIUR", DateTime::fromTime(11, 0, 0));
    lines.setFieldValue("HFI_DIUR", DateTime::fromTime(12, 30, 0));

    const WeekPicture moved = week->picture(true);
    const auto tuesday =
        std::find_if(moved.blocks.begin(), moved.blocks.end(),
                     [](const WeekBlock& b) { return b.currentContract && b.line.day == 2; });
    ASSERT_NE(tuesday, moved.blocks.end());
    // The clash is gone as well as the old hours: contract 2's line ends at 11:00, just when this
    // one now starts.
    EXPECT_EQ(describe(*tuesday), "2 11:00 a 12:30 1 ANA101 Anatomía humana");
    EXPECT_EQ(tuesday->line.row, row);  // clicking it selects the line being edited
    EXPECT_EQ(week->reads(), 1);

    lines.cancel();
    // Drops what was read of the other contracts, so the next picture reads them again and the
    // count goes from 1 to 2.
    week->forget();
    week->picture(true);
    EXPECT_EQ(week->reads(), 2);
}

TEST(WeekPicture, RowsWidenToTheLinesAndOverlappingBlocksShareTheirColumn) {
    // Span limits are seconds from midnight, hence the factor of 3600 below; the subject name
    // stays empty.
    auto line = [](int day, int from, int to, const char* contract) {
        module::TeachingLine l;
        l.contract = contract;
        l.subject = "S";
        l.day = day;
        l.dayTime = module::DaySpan{from, to, false};
        return l;
    };
    const int h = 3600;
    const WeekPicture picture =
        module::weekPicture({line(3, 5 * h + 1800, 7 * h, "1"), line(3, 6 * h, 9 * h, "1"),
                             line(3, 8 * h + 1800, 10 * h, "1"), line(3, 11 * h, 12 * h, "1")},
                            {line(6, 22 * h, 23 * h + 900, "2")}, true);
    EXPECT_EQ(picture.firstRow, 11);  // 05:30
    // The last row is an exclusive bound: 23:15 is 46.5 half hours, rounded up to 47.
    EXPECT_EQ(picture.lastRow, 47);   // 23:15 ends in the row of 23:00
    // The third block overlaps the second but not the first, which ended at 07:00, so it reuses
    // lane 1 and the three need only two lanes. The 11:00 block overlaps none of them and keeps
    // the full width.
    EXPECT_EQ(describe(picture), (std::vector<std::string>{
                                     "3 05:30 a 07:00 1 S  choque 1/2",
                                     "3 06:00 a 09:00 1 S  choque 2/2",
                                     "3 08:30 a 10:00 1 S  choque 1/2",
                                     "3 11:00 a 12:00 1 S ",
                                     "6 22:00 a 23:15 2 S ",
                                 }));
}

}  // namespace
}  // namespace zd::test
