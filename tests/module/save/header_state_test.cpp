// Entering editing, cancelling, inserting, closing and the line set after a save.
#include <gtest/gtest.h>

#include "platform/core/error.h"
#include "platform/core/text.h"
#include "save_fixture.h"

namespace zd::test {
namespace {

using HeaderStateTest = SaveTest;

TEST_F(HeaderStateTest, EditStampsUserTimeAndStateBeforeAnyChange) {
    showHeader(1);
    // The clock is read on both sides of edit(), so the stamp can be checked against two bounds
    // without any tolerance.
    const DateTime before = DateTime::now();
    header().edit();
    const DateTime after = DateTime::now();
    EXPECT_EQ(header().fieldByName("ACT_USUA").asString(), "PRUEBA");
    EXPECT_EQ(header().fieldByName("ACT_ESTA").asString(), "M");
    const DateTime stamped = header().fieldByName("ACT_HORA").asDateTime();
    EXPECT_LE(before, stamped);
    EXPECT_LE(stamped, after);

    // Saved as it is, the stamps are all that changes.
    header().post();
    // Trimmed because the column may return the name padded with blanks.
    EXPECT_EQ(trim(storedColumn("ACT_USUA", kTeacher, "9").asString()), "PRUEBA");
    EXPECT_EQ(storedColumn("ACT_ESTA", kTeacher, "9").asString(), "M");
    EXPECT_EQ(storedColumn("COD_CENT", kTeacher, "9").asString(), "C01 ");
}

TEST_F(HeaderStateTest, CancelledEditRestoresStoredValuesReloadsLinesAndEmptiesTree) {
    showHeader(1);
    ASSERT_FALSE(tree.empty());
    ASSERT_EQ(lines().recordCount(), 5);
    // Taken before edit(), which overwrites ACT_HORA with the current time.
    const Value stampedAt = header().fieldValue("ACT_HORA");
    header().edit();
    header().setFieldValue("COD_CENT", "C99");
    // Another workstation adds a line meanwhile; the reload shows it.
    exec(
        "INSERT INTO NM_DDHOD (COD_EMPR, COD_EMPL, NRO_CONT, DIA_SEMA) VALUES (1, 79123456, '9', "
        "'6')");

    // Cancelling has to read the lines again from the server: the 5 loaded before plus the one
    // just inserted make 6. The expected ADMIN and A are the stamps the fixture stored.
    header().cancel();
    EXPECT_EQ(trim(header().fieldByName("ACT_USUA").asString()), "ADMIN");
    EXPECT_EQ(header().fieldByName("ACT_ESTA").asString(), "A");
    EXPECT_EQ(header().fieldValue("ACT_HORA"), stampedAt);
    EXPECT_EQ(header().fieldByName("COD_CENT").asString(), "C01 ");
    EXPECT_TRUE(lines().active());
    EXPECT_EQ(lines().recordCount(), 6);
    EXPECT_TRUE(tree.empty());
    EXPECT_EQ(storedColumn("ACT_ESTA", kTeacher, "9").asString(), "A");
}

// Unlike a cancelled edit, a cancelled insert fills the tree again: append() empties it, and
// cancel() returns to record 2 with its tree 1 and its 2 lines. The 3 stored headers show that
// nothing was inserted.
TEST_F(HeaderStateTest, CancelledInsertShowsTheHeaderCurrentAgain) {
    showHeader(2);
    header().append();
    EXPECT_TRUE(tree.empty());
    header().setFieldValue("COD_CENT", "C07");
    header().cancel();
    EXPECT_EQ(header().recNo(), 2);
    EXPECT_EQ(tree.treeCode(), 1);
    EXPECT_EQ(lines().recordCount(), 2);
    EXPECT_EQ(storedHeaders(), 3);
}

TEST_F(HeaderStateTest, InsertFocusesTheTeacherBoxOnlyInTheRecordView) {
    // The counter is reset in each pass, and the cancel at the end leaves the set browsing for the
    // next one.
    for (const bool visible : {true, false}) {
        SCOPED_TRACE(visible);
        recordViewVisible = visible;
        teacherBoxFocused = 0;
        showHeader(1);
        header().append();
        EXPECT_EQ(teacherBoxFocused, visible ? 1 : 0);
        header().cancel();
    }
}

TEST_F(HeaderStateTest, ClosingTheHeaderSetClosesTheLines) {
    showHeader(1);
    ASSERT_TRUE(lines().active());
    header().close();
    EXPECT_FALSE(lines().active());
}

TEST_F(HeaderStateTest, SaveOpensTheLinesWithTheirParameters) {
    editHeader(1);
    // Closed on purpose, so that only the save can have opened them again. The table holds 7 lines
    // in all, so a count of 5 shows that they were opened for header 1 alone.
    lines().close();
    header().post();
    EXPECT_TRUE(lines().active());
    EXPECT_EQ(lines().recordCount(), 5);
    EXPECT_TRUE(dialogs.shown.empty());  // no academic service: nothing sent
}

}  // namespace
}  // namespace zd::test
