// The base salary follows the category: a header saved with another category stores the
// salary of that category for the weekly hours it holds, in the same save, and shows it.
#include <gtest/gtest.h>

#include <QTabWidget>

#include "platform/core/format_settings.h"
#include "platform/widgets/qt_app.h"
#include "shown_form.h"
#include "suite/widgets/z_navegador.h"

namespace zd::module::ui {
namespace {

class SalaryFollowsCategory : public test::ShownForm {
protected:
    double categoryValue(int category) {
        return scalar("SELECT VAL_CADO FROM NM_DCADO WHERE COD_EMPR = 1 AND COD_CADO = " +
                      std::to_string(category))
            .asFloat();
    }
    void storeSalary(double salary) {
        connection->execute("DtsPGeneral",
                            "UPDATE NM_DHODO SET SUE_BASI = :S WHERE COD_EMPL = 43512876 AND "
                            "NRO_CONT = '9'",
                            {{"S", DataType::Float, Value(salary)}});
    }
};

TEST_F(SalaryFollowsCategory, ANewCategoryIsSavedWithItsSalaryForTheStoredHours) {
    TFrmDiZoduv& f = shownForm();
    ASSERT_EQ(stored("HOR_SEMA").asInteger(), 11);
    for (int category : {2, 4, 3}) {
        typeAndLeave(f.DBECodCado, std::to_string(category).c_str());
        f.ZNvgdrFrm->click(widgets::Navigator::Button::Post);
        EXPECT_EQ(dialogs.shown, std::vector<std::string>{});
        const double salary = categoryValue(category) * 11 * 4;
        EXPECT_EQ(stored("COD_CADO").asInteger(), category);
        EXPECT_EQ(stored("SUE_BASI").asFloat(), salary) << category;
        EXPECT_EQ(stored("HOR_SEMA").asInteger(), 11);
        EXPECT_EQ(f.DBESueBasi->text().toStdString(), formatCurrency(salary));
    }
}

TEST_F(SalaryFollowsCategory, ASaveThatKeepsTheCategoryLeavesTheSalaryAlone) {
    storeSalary(1234.5);  // whatever it holds
    TFrmDiZoduv& f = shownForm();
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    typeAndLeave(f.DBECodCarg, "DOC02");
    typeAndLeave(f.DBECodCado, "3");  // the same category, typed again
    f.ZNvgdrFrm->click(widgets::Navigator::Button::Post);
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{});
    EXPECT_EQ(stored("SUE_BASI").asFloat(), 1234.5);
}

}  // namespace
}  // namespace zd::module::ui
