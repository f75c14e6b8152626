// The clerk's tools row of the main form: the salary effect of the line being edited.
#include <gtest/gtest.h>

#include <QLabel>

#include "module/lines/salary_preview.h"
#include "module/ui/ui_fixture.h"
#include "platform/core/format_settings.h"

namespace zd::module::ui {
namespace {

using ClerkTools = test::UiFixture;

// Edits a line and then appends one, comparing the label each time with salaryImpactText fed from
// figures worked out here. The label must be visible while a line is being changed and hidden
// again after cancel.
TEST_F(ClerkTools, TheSalaryEffectFollowsTheLineBeingEdited) {
    connection->execute("DtsPGeneral", "DELETE FROM GN_WEBSE", {});  // no academic system here
    TFrmDiZoduv& f = form("1");
    auto* label = f.findChild<QLabel*>(QStringLiteral("LblImpactoSalarial"));
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isHidden());

    db::ClientDataSet& header = dm->QryDiZoduv;
    db::ClientDataSet& lines = dm->QryNmDdhod;
    const server::ResultSet withLines = connection->open(
        "DtsPGeneral",
        "SELECT COD_EMPL, NRO_CONT FROM NM_DDHOD WHERE COD_EMPR = 1 AND INT_NOCT IS NOT NULL "
        "ORDER BY COD_EMPL",
        {});
    ASSERT_FALSE(withLines.rows.empty());
    // The row goes in whole as the search key, so the SELECT must list its columns in the same
    // order as the names here.
    ASSERT_TRUE(header.locate("COD_EMPL;NRO_CONT", withLines.rows.front()));
    ASSERT_FALSE(lines.isEmpty());
    const std::vector<server::Param> key = {
        {"E", DataType::Float, header.fieldValue("COD_EMPL")},
        {"C", DataType::FixedString, header.fieldValue("NRO_CONT")}};
    const std::int64_t total =
        scalar(
            "SELECT SUM(INT_DIUR) + SUM(INT_NOCT) FROM NM_DDHOD WHERE COD_EMPR = 1 AND "
            "COD_EMPL = :E AND NRO_CONT = :C",
            key)
            .asInteger();
    const double categoryValue = header.fieldValue("DtfValCate").asFloat();
    // The present pay comes from the header's stored hours and salary, not from the sum of the
    // lines.
    const module::WeeklyPay now{header.fieldValue("HOR_SEMA").asInteger(),
                                header.fieldValue("SUE_BASI").asFloat()};

    lines.edit();
    EXPECT_FALSE(label->isHidden());
    lines.setFieldValue("INT_NOCT", lines.fieldValue("INT_NOCT").asInteger() + 2);
    // Pay is category value times weekly hours times 4: with a total of 10 and a value of 1000,
    // two more hours give 12 * 1000 * 4 = 48000.
    const module::WeeklyPay after{total + 2, categoryValue * static_cast<double>(total + 2) * 4};
    EXPECT_EQ(label->text().toStdString(), module::salaryImpactText({now, after}));
    // Discards the two extra hours, so the append below starts from the stored total.
    lines.cancel();
    EXPECT_TRUE(label->isHidden());

    lines.append();  // a new line adds to the stored ones
    // The new line has no hours yet, so the total stays as stored; no existing line is replaced by
    // it.
    EXPECT_EQ(
        label->text().toStdString(),
        module::salaryImpactText({now, {total, categoryValue * static_cast<double>(total) * 4}}));
    lines.cancel();
    EXPECT_TRUE(label->isHidden());
}

}  // namespace
}  // namespace zd::module::ui
