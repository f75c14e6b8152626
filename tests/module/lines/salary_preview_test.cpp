// The salary effect shown while a line is edited: computed without writing, and equal to
// what the save then stores, under either way of totalling contracted hours.
#include <gtest/gtest.h>

#include "lines_fixture.h"
#include "module/lines/salary_preview.h"
#include "platform/core/format_settings.h"
#include "platform/db/data_source.h"

namespace zd::test {
namespace {

// Ties a SalaryPreview to the editing state of the lines: a data source reports state changes, and
// the listener begins or ends the preview. Tests only have to edit a line, ask previewNow() while
// it is still being edited, and then post to compare.
class SalaryPreviewTest : public LinesTest {
protected:
    void SetUp() override {
        LinesTest::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be tested here
        // before the lines are used.
        if (IsSkipped()) return;
        // As the record view does: the preview starts when a line enters editing.
        source.setDataSet(&lines());
        following = source.addStateListener([this] {
            const db::DataSetState state = lines().state();
            const bool editing =
                state == db::DataSetState::Edit || state == db::DataSetState::Insert;
            // Posting or cancelling ends the preview. The check on active() keeps a further report
            // of Edit or Insert from starting it again in the middle of an edit.
            if (!editing)
                preview.end();
            else if (!preview.active())
                preview.begin(*dm);
        });
    }
    void TearDown() override {
        // The source is a member and outlives TearDown, so it lets go of the lines before the base
        // fixture takes its turn.
        source.setDataSet(nullptr);
        LinesTest::TearDown();
    }
    module::SalaryImpact previewNow() {
        // EXPECT and not ASSERT, because the fatal form can only be used in functions that return
        // void.
        EXPECT_TRUE(preview.active());
        return preview.impact(*dm);
    }
    db::DataSource source;
    Subscription following;
    module::SalaryPreview preview;
    // Counts the requests that applied changes. Equal counts before and after a preview show that
    // it wrote nothing.
    int rowsApplied() const {
        int count = 0;
        for (const auto& request : counting.requests) count += request.applied ? 1 : 0;
        return count;
    }
};

struct PreviewCase {
    const char* flag;
    bool editStored;  // edit the stored 3 + 0 line instead of adding one
    // Hours of the line being edited. They replace the stored 3 + 0 when editStored is set and are
    // added to the stored lines otherwise.
    int day, night;
};

class SalaryPreviewSaveTest : public SalaryPreviewTest,
                              public ::testing::WithParamInterface<PreviewCase> {};

TEST_P(SalaryPreviewSaveTest, ThePreviewIsWhatTheSaveStores) {
    const PreviewCase& c = GetParam();
    dm->gStValEan = c.flag;
    insertLine(kTeacher, "7", 3, 0);
    insertLine(kTeacher, "7", 2, 2);
    insertLine(kTeacher, "8", 9, 9);  // another contract: never counted
    // The 7 hours agree with the two lines of this contract, 3 + 0 and 2 + 2. The pay is an odd
    // figure that `now` must report as the header has it.
    exec("UPDATE NM_DHODO SET HOR_SEMA = 7, SUE_BASI = 1234.5 WHERE NRO_CONT = '7'");
    openHeader(kTeacher, "7");
    // Taken after the set-up, so only writes made by the edit and the preview could change it.
    const int writes = rowsApplied();
    if (c.editStored) {
        ASSERT_TRUE(lines().locate("INT_DIUR;INT_NOCT", {Value(3), Value(0)}));
        lines().edit();
        // The day hours are not set directly but follow from the times: for 5 hours, 07:00 to
        // 12:00. The night hours are written straight into their field.
        lines().setFieldValue("HIN_DIUR", time(7, 0));
        lines().setFieldValue("HFI_DIUR", time(7 + c.day, 0));
        lines().setFieldValue("INT_NOCT", c.night);
    } else {
        appendLine(c.day, c.night);
    }
    const module::SalaryImpact impact = previewNow();
    EXPECT_EQ(rowsApplied(), writes);
    EXPECT_EQ(impact.now.hours, 7);
    EXPECT_EQ(impact.now.salary, 1234.5);
    // Editing takes the old 3 hours out: with 5 + 1 the total is 4 + 6 = 10, not 13. Adding a line
    // of 4 + 2 to the stored 7 gives 13.
    const int expected = (c.editStored ? 2 + 2 : 3 + 2 + 2) + c.day + c.night;
    EXPECT_EQ(impact.after.hours, expected);
    EXPECT_EQ(impact.after.salary, kCategoryValue * expected * 4);

    // Only now is anything saved, and the header must hold the very figures that the preview gave.
    lines().post();
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(impact.after.hours));
    EXPECT_EQ(headerColumn(kTeacher, "7", "SUE_BASI"), Value(impact.after.salary));
}

// Each flag value runs once with an added line and once with an edited one, as the two change the
// total in different ways.
INSTANTIATE_TEST_SUITE_P(BothTotallingFlags, SalaryPreviewSaveTest,
                         ::testing::Values(PreviewCase{"0", false, 4, 2},
                                           PreviewCase{"S", false, 4, 2},
                                           PreviewCase{"0", true, 5, 1},
                                           PreviewCase{"S", true, 2, 0}));

TEST_F(SalaryPreviewTest, ANullTotalLeavesThePayAsItIsAsTheSaveDoes) {
    // No line has a night-time intensity: the total is null and the save leaves the header.
    exec("INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, INT_DIUR) VALUES (1, :T, '7', 3)",
         {{"T", DataType::Float, kTeacher}});
    exec("UPDATE NM_DHODO SET HOR_SEMA = 9, SUE_BASI = 1000");
    openHeader(kTeacher, "7");
    lines().edit();
    // Changes a field other than the two intensities, just to bring the line into editing while
    // the night hours stay null.
    lines().setFieldValue("HOR_CONT", 4);
    const module::SalaryImpact impact = previewNow();
    // The header's own 9 hours and 1000 stay, and not the 3 hours of the line or a zero.
    EXPECT_EQ(impact.after.hours, 9);
    EXPECT_EQ(impact.after.salary, 1000.0);
    lines().post();
    EXPECT_EQ(headerColumn(kTeacher, "7", "HOR_SEMA"), Value(9));
    EXPECT_EQ(headerColumn(kTeacher, "7", "SUE_BASI"), Value(1000.0));
}

TEST_F(SalaryPreviewTest, TheTextNamesBothStatesInTheCurrencyFormat) {
    // The figures are given by hand, so only the wording is tested. The second salary has more
    // decimals than are shown and must come out rounded, as 1757866.67.
    const module::SalaryImpact impact{{12, 1318400.0}, {16, 1757866.666666}};
    EXPECT_EQ(module::salaryImpactText(impact), "Horas semanales 12 → 16 · Sueldo básico " +
                                                    formatCurrency(1318400.0) + " → " +
                                                    formatCurrency(1757866.67));
}

}  // namespace
}  // namespace zd::test
