// The main form's lookup buttons, the grids' ellipsis dispatch and the lines'
// query-by-example parameters.
#include <gtest/gtest.h>

#include <QApplication>

#include "module/ui/frm_di_zoduv.h"
#include "module/ui/ui_fixture.h"
#include "platform/core/error.h"
#include "platform/core/text.h"
#include "platform/widgets/qt_app.h"
#include "suite/services/session.h"
#include "suite/widgets/qbe_button.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/zp_field.h"
#include "suite/widgets/zs_fecha.h"
#include "suite/widgets/zs_hora.h"

namespace zd::module::ui {
namespace {

// Checks the SQL, titles and target fields the lookup buttons build, which button a grid's
// ellipsis runs for the selected column, and the parameters handed to the lines query. Most query
// checks call `RunAssignSQL` directly, without a click, while the dispatch checks replace
// `OnClick` with counters or watch for a modal window. The header dataset is an input as well: its
// area goes into the department query, its edit state decides whether the integration buttons act,
// and its current row supplies the line parameters.
class MainFormLookups : public test::UiFixture {};

std::vector<std::string> linesOf(const StringList& list) {
    return list.lines();
}

TEST_F(MainFormLookups, ThreeLineQueriesCarryTheCompanyWithoutABlank) {
    TFrmDiZoduv& f = form("1");
    struct Case {
        suite::TZPField* button;
        std::vector<std::string> sql;
        std::string target;
        int tag;
    };
    // The lines are compared exactly, so the leading tab of the `ZPFCodCogn` query and the missing
    // blank after `=` are part of the expectation. That query also reads COD_CONC but fills
    // COD_COGN, so source and target names need not match.
    const std::vector<Case> cases = {
        {f.ZPFNmDcado,
         {"SELECT COD_CADO, NOM_CADO, VAL_CADO, VAL_PREG, VAL_POSG", "FROM NM_DCADO",
          "WHERE COD_EMPR =1"},
         "COD_CADO",
         0},
        {f.ZPFBiCargo,
         {"SELECT COD_CARG, NOM_CARG", "FROM BI_CARGO", "WHERE COD_EMPR =1"},
         "COD_CARG",
         0},
        {f.ZPFCodCogn,
         {"\tSELECT COD_CONC, NOM_CONC", "FROM NM_CONCE", "WHERE COD_EMPR =1"},
         "COD_COGN",
         0},
        {f.ZPFNmDasig,
         {"SELECT COD_ASIG, NOM_ASIG", "FROM NM_DASIG", "WHERE COD_EMPR =1"},
         "COD_ASIG",
         0},
    };
    for (const Case& c : cases) {
        c.button->RunAssignSQL();
        EXPECT_EQ(linesOf(c.button->SQL), c.sql);
        EXPECT_EQ(linesOf(c.button->Destino), std::vector<std::string>{c.target});
        EXPECT_EQ(c.button->Tag, c.tag);
        EXPECT_EQ(c.button->DataBaseName, "DBTarsel");
        // One title per selected column: the query with VAL_POSG selects five columns, the others
        // two.
        EXPECT_EQ(c.button->Titulos.count(),
                  static_cast<int>(c.sql.front().find("VAL_POSG") != std::string::npos ? 5 : 2));
    }
    EXPECT_EQ(f.ZPFBiEmple->Tag, 1);  // the teacher lookup asks for criteria first
    EXPECT_EQ(f.ZPFNmDasig->DataSet, &dm->QryNmDdhod);
    EXPECT_EQ(f.ZPFBiCargo->DataSet, &dm->QryDiZoduv);
}

TEST_F(MainFormLookups, DepartmentQueryNeedsTheAreaAndQuotesIt) {
    TFrmDiZoduv& f = form("1");
    db::DataSet& header = dm->QryDiZoduv;
    header.edit();
    // The null area has to be tried first: the SQL is still empty then, which lets the check after
    // the exception show that nothing was built.
    header.setFieldValue("COD_AREA", Value());
    try {
        f.ZPFDepartamento->RunAssignSQL();
        FAIL() << "no area accepted";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Debe seleccionar primero el Area");
    }
    EXPECT_TRUE(f.ZPFDepartamento->SQL.empty());

    // The quote inside the value is doubled, so O'5 becomes 'O''5' and does not end the SQL
    // literal early.
    header.setFieldValue("COD_AREA", "O'5");
    f.ZPFDepartamento->RunAssignSQL();
    EXPECT_EQ(
        linesOf(f.ZPFDepartamento->SQL),
        std::vector<std::string>{" SELECT COD_DPTO, NOM_DPTO FROM NM_DPTDO WHERE COD_EMPR = 1 AND "
                                 "COD_AREA = 'O''5'"});
    EXPECT_EQ(linesOf(f.ZPFDepartamento->Titulos),
              (std::vector<std::string>{"Código", "Departamento"}));
    header.cancel();
}

TEST_F(MainFormLookups, IntegrationButtonsDoNothingOnABrowsedHeader) {
    TFrmDiZoduv& f = form("1");
    ASSERT_FALSE(dm->QryDiZoduv.isEditing());
    for (suite::TZPField* button : {f.ZPFCentro, f.ZPFArea, f.ZPFDepartamento}) {
        // On a browsed header the click returns before building its query, so the SQL stays empty.
        button->Click();
        EXPECT_TRUE(button->SQL.empty());
    }
    dm->QryDiZoduv.edit();
    f.ZPFCentro->Click();  // no search dialog is loaded here: only the query is built
    EXPECT_EQ(
        linesOf(f.ZPFCentro->SQL),
        std::vector<std::string>{"SELECT COD_CENT, NOM_CENT FROM NM_CENDO WHERE COD_EMPR = 1"});
    dm->QryDiZoduv.cancel();
}

TEST_F(MainFormLookups, EllipsisButtonsRunTheirColumnsButtonOnly) {
    TFrmDiZoduv& f = form("1");
    int teacher = 0, subject = 0, startHour = 0;
    // The counters replace the real handlers, so no dialog opens and a call to the wrong button
    // shows up as a wrong count.
    f.ZPFBiEmple->OnClick = [&](QObject&) { ++teacher; };
    f.ZPFNmDasig->OnClick = [&](QObject&) { ++subject; };
    f.ZsHHinDiur->OnClick = [&](QObject&) { ++startHour; };

    f.DBGFrm->selectField("COD_EMPL");
    f.DBGFrmEditButtonClick();
    // The count staying at 1 shows that this second call did not run the teacher button again.
    f.DBGFrm->selectField("DtfNmbCargo");  // a column without a button
    f.DBGFrmEditButtonClick();
    EXPECT_EQ(teacher, 1);

    // The lines grid has its own dispatch method; each of these two columns must raise its own
    // counter once.
    f.DBGNmDdhod->selectField("COD_ASIG");
    f.DBGNmDdhodEditButtonClick();
    f.DBGNmDdhod->selectField("HIN_DIUR");
    f.DBGNmDdhodEditButtonClick();
    EXPECT_EQ(subject, 1);
    EXPECT_EQ(startHour, 1);
}

TEST_F(MainFormLookups, ReentryEllipsisRunsTheDisabledDateButton) {
    TFrmDiZoduv& f = form("1");
    ASSERT_FALSE(f.ZsFecRein->isEnabled());
    bool shown = false;
    // Set before the click because a modal window blocks the call that opens it. The button is
    // disabled for direct use, yet the grid's ellipsis must still open its dialog.
    zd::testing::whenModalShown([&](QWidget*) { shown = true; });
    f.DBGFrm->selectField("FEC_REIN");
    f.DBGFrmEditButtonClick();
    EXPECT_TRUE(shown);
}

TEST_F(MainFormLookups, LinesQueryByExampleSearchesTheCurrentHeaderOnly) {
    TFrmDiZoduv& f = form("1");
    db::DataSet& header = dm->QryDiZoduv;
    ASSERT_TRUE(header.locate("COD_EMPL;NRO_CONT", {Value(43512876.0), Value("9")}));
    // A wrong value is planted first, so the check passes only if the setup handler really copies
    // the teacher from the current header.
    dm->QryNmDdhod.params().byName("COD_EMPL").setAsFloat(0);
    f.ZbeNmDdhodSetupParametros(*f.ZbeNmDdhod);
    EXPECT_EQ(dm->QryNmDdhod.params().byName("COD_EMPR").value().asInteger(), 1);
    EXPECT_EQ(dm->QryNmDdhod.params().byName("COD_EMPL").value().asFloat(), 43512876.0);
    // Trimmed so that blanks padding the contract code do not matter.
    EXPECT_EQ(trim(dm->QryNmDdhod.params().byName("NRO_CONT").value().asString()), "9");
}

}  // namespace
}  // namespace zd::module::ui
