/*
 * Checks what the main form sets up when it is made for a company, what a company change renews,
 * and what closing or a failed creation takes away. form(company) makes the form, kept in mainForm
 * and wired to the data module dm, which outlives it; suite::application().tag carries the current
 * company's number. Several expected values come from scalar, which queries the tables directly,
 * so what the form shows is held against the database itself. A company change takes two steps
 * here: setting the index of cmbEmpresa, then calling cmbEmpresaChange.
 */
#include "module/ui/frm_di_zoduv.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "module/ui/company_programs.h"
#include "module/ui/customer_check.h"
#include "module/ui/ui_fixture.h"
#include "platform/core/error.h"
#include "suite/services/session.h"
#include "suite/widgets/cmb_codigo.h"
#include "suite/widgets/qbe_button.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/z_info_ayuda.h"
#include "suite/widgets/z_navegador.h"
#include "suite/widgets/z_notas.h"

namespace zd::module::ui {
namespace {

using StartUp = test::UiFixture;

TEST_F(StartUp, BindsTheHeaderAndLinesAndOpensTheCompanysHeaders) {
    TFrmDiZoduv& f = form("1");
    EXPECT_EQ(f.dtsFrm.dataSet(), &dm->QryDiZoduv);
    EXPECT_EQ(f.DBQbe1->dataSet(), &dm->QryDiZoduv);
    EXPECT_EQ(f.ZbeNmDdhod->dataSet(), &dm->QryNmDdhod);
    EXPECT_EQ(f.ZbeNmDdhod->Tag, 1);
    EXPECT_EQ(suite::gStNombProg, "ZDiZoduv");
    EXPECT_EQ(suite::application().tag, 1);
    ASSERT_TRUE(dm->QryDiZoduv.active());
    // The count is limited to company 1, so a header set opened without the company's filter would
    // fail as soon as another company has headers.
    EXPECT_EQ(dm->QryDiZoduv.recordCount(),
              scalar("SELECT COUNT(*) FROM NM_DHODO WHERE COD_EMPR = 1").asInteger());
    // The data module holds a pointer into the form, so it must be cleared when the form goes; the
    // last two tests check that.
    EXPECT_EQ(dm->form.DCOMCnction, &f.DCOMCnction);
    EXPECT_EQ(f.ZNtsCodEmpl->Usuario, "ADMIN");
    EXPECT_EQ(f.NotasTarsel->Usuario, "ADMIN");  // the form's own notes have an author
    ASSERT_EQ(f.previewComponents().size(), 1u);
    // any_cast needs the exact stored type, here a TDtmDiZoduv pointer, and throws on another one.
    // The size check before it makes index 0 valid.
    EXPECT_EQ(std::any_cast<TDtmDiZoduv*>(f.previewComponents()[0]), dataModule.get());
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(StartUp, CustomerCheckAndFlagAtCreation) {
    // Company 2 has read-only lines with the flag at "0", and company 3 the reverse, so the rows
    // show that the two settings do not depend on each other.
    struct Case {
        const char* company;
        bool readOnlyLines;
        const char* flag;
    };
    // Company 2 has the customer's tax identifier; company 3 the flag "Z0000072" = "S".
    for (const Case& c : {Case{"1", false, "0"}, Case{"2", true, "0"}, Case{"3", false, "S"}}) {
        TFrmDiZoduv& f = form(c.company);
        EXPECT_EQ(f.DBGNmDdhod->isReadOnly(), c.readOnlyLines) << c.company;
        EXPECT_EQ(f.ZNNmDdhod->isEnabled(), !c.readOnlyLines) << c.company;
        EXPECT_EQ(dm->gStValEan, c.flag) << c.company;
        // Closes the form before the next round, so each company is judged on a fresh creation and
        // not on a company change.
        mainForm.reset();
    }
}

TEST_F(StartUp, TheTotallingFlagRulesTheFirstHeaderAndFollowsACompanyChange) {
    // The current header's contracted hours, both ways of totalling them.
    auto totals = [&] {
        // The key is read from the current header at each call, so calling totals() after a
        // company change describes the header that is current then.
        const std::vector<server::Param> key = {
            {"E", DataType::SmallInt, dm->QryDiZoduv.fieldValue("COD_EMPR")},
            {"T", DataType::Float, dm->QryDiZoduv.fieldValue("COD_EMPL")},
            {"C", DataType::String, dm->QryDiZoduv.fieldValue("NRO_CONT")}};
        const std::string where =
            " FROM NM_DDHOD WHERE COD_EMPR = :E AND COD_EMPL = :T AND "
            "NRO_CONT = :C";
        const double plain = scalar("SELECT SUM(HOR_CONT)" + where, key).asFloat();
        // Takes the largest HOR_CONT of each group of lines alike in all six columns, then adds
        // those. Two lines of one group with 10 and 14 hours count 24 in the plain sum but 14
        // here.
        const double maxima =
            scalar("SELECT SUM(M) FROM (SELECT MAX(HOR_CONT) M" + where +
                       " GROUP BY COD_ASIG, COD_GRUP, COD_CCOS, COD_SUBG, NUM_CICL, NOM_JORN)",
                   key)
                .asFloat();
        return std::pair{plain, maxima};
    };
    auto shown = [&] { return dm->QryDiZoduv.fieldValue("DtfTotHcon").asFloat(); };

    TFrmDiZoduv& f = form("3");  // company 3 totals by group maxima
    const auto [plain, maxima] = totals();
    // With equal totals the later comparisons would pass under either rule, so the test stops here
    // if the data no longer separates them.
    ASSERT_NE(plain, maxima) << "the demo's first header of company 3 tells the rules apart";
    EXPECT_EQ(dm->gStValEan, "S");
    EXPECT_EQ(shown(), maxima);

    f.cmbEmpresa->setCurrentIndex(f.cmbEmpresa->indexOfCodigo("1"));
    f.cmbEmpresaChange();
    EXPECT_EQ(dm->gStValEan, "0");
    // totals() runs again because the current header is now one of company 1; the plain and maxima
    // kept above belong to company 3.
    EXPECT_EQ(shown(), totals().first);

    f.cmbEmpresa->setCurrentIndex(f.cmbEmpresa->indexOfCodigo("3"));
    f.cmbEmpresaChange();
    EXPECT_EQ(dm->gStValEan, "S");
    // Comparing with the first maxima also requires that company 3's first header is current again
    // after the return.
    EXPECT_EQ(shown(), maxima);
}

TEST_F(StartUp, CustomerCheckReadsTheCurrentCompanysRow) {
    form("1");
    connection->execute("DtsPGeneral",
                        "UPDATE GN_EMPRE SET NIT_EMPR = '899123456 ' WHERE COD_EMPR = 3", {});
    struct Case {
        int company;
        bool customer;
    };
    // 3: the same number with a trailing blank is not the customer; 77 has no GN_EMPRE row.
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{3, false}, Case{77, false}}) {
        // isReadOnlyLinesCustomer gets only the data module; the company comes from this tag, read
        // at each call, so no new form is needed per row.
        suite::application().tag = c.company;
        EXPECT_EQ(isReadOnlyLinesCustomer(*dm), c.customer) << c.company;
    }
}

TEST_F(StartUp, FieldHelpGetsTheCompanysProgramPathsAndKeys) {
    TFrmDiZoduv& f = form("1");
    const std::vector<QLabel*> labels = f.fieldHelpLabels();
    // Labels and programs are paired by position, so both lists must keep the same length and
    // order; the loop indexes one with the other's counter.
    ASSERT_EQ(labels.size(), fieldHelpPrograms.size());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Value path = scalar("SELECT PAT_PROG FROM GN_PPROG WHERE COD_PROG = :c",
                                  {{"c", DataType::String, Value(fieldHelpPrograms[i])}});
        // Without this, a path missing both in the table and on the label could compare as equal
        // and pass.
        EXPECT_FALSE(path.isEmpty()) << fieldHelpPrograms[i];
        EXPECT_EQ(f.ZInfoAyuda1->pathOf(labels[i]), path.asString()) << fieldHelpPrograms[i];
    }
    struct Keys {
        QLabel* label;
        const char* keyNames;
        const char* fieldNames;
    };
    // Several keys are joined by a semicolon, as for Lbl6. LblNroCont is keyed by the employee's
    // code and not by a contract number, and LblCodCado has no keys.
    for (const Keys& k :
         {Keys{f.LblCodCado, "", ""}, Keys{f.LblCodTnom, "cod_tnom", "COD_TNOM"},
          Keys{f.LblCodCcos, "cod_ccos", "COD_CCOS"}, Keys{f.LblCodEmpl, "cod_empl", "COD_EMPL"},
          Keys{f.LblCodCarg, "cod_carg", "COD_CARG"}, Keys{f.LblNroCont, "cod_empl", "COD_EMPL"},
          Keys{f.Lbl4, "COD_CENT", "COD_CENT"}, Keys{f.Lbl5, "COD_AREA", "COD_AREA"},
          Keys{f.Lbl6, "COD_DPTO;COD_AREA", "COD_DPTO;COD_AREA"}}) {
        EXPECT_EQ(f.ZInfoAyuda1->keysOf(k.label).keyNames, k.keyNames)
            << k.label->text().toStdString();
        EXPECT_EQ(f.ZInfoAyuda1->keysOf(k.label).fieldNames, k.fieldNames);
    }
    EXPECT_EQ(programCodesText(),
              "\"ZNmDcado\",\"ZNmTnomi\",\"ZGnCcost\",\"ZBiEmple\",\"ZBiCargo\",\"ZNmContr\","
              "\"ZNmCendo\",\"ZNmAredo\",\"ZNmDptdo\"");
}

TEST_F(StartUp, CompanyChangeRewiresTreesButNotTheCustomerCheck) {
    // Tree 7 is added for company 2 alone and before the form is made, so it must be missing from
    // the first list and appear after the change.
    connection->execute("DtsPGeneral",
                        "INSERT INTO GN_ARBOL (COD_EMPR, COD_ARBO, IDE_ARBO, NOM_ARBO, CAP_FIJA, "
                        "CAN_NOVE) VALUES (2, 7, 'BI', 'Sedes regionales', 'S', 0)",
                        {});
    TFrmDiZoduv& f = form("1");
    EXPECT_EQ(f.DBCCBArbol->Codigos(), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(f.DBCCBArbol->itemText(0), QStringLiteral("Estructura académica"));
    // Plants a value other than 0, so that the 0 expected after the change proves a reset.
    dm->gIntCod_arbo = 5;

    f.cmbEmpresa->setCurrentIndex(f.cmbEmpresa->indexOfCodigo("2"));
    f.cmbEmpresaChange();
    EXPECT_EQ(suite::application().tag, 2);
    EXPECT_EQ(dm->gIntCod_arbo, 0);
    EXPECT_EQ(f.DBCCBArbol->Codigos(), (std::vector<std::string>{"1", "2", "7"}));
    EXPECT_EQ(f.DBCCBArbol->itemText(2), QStringLiteral("Sedes regionales"));
    // A form created for company 2 has these lines read-only, as CustomerCheckAndFlagAtCreation
    // shows; one created for company 1 keeps them writable after moving there.
    EXPECT_FALSE(f.DBGNmDdhod->isReadOnly());  // decided once, at creation
    EXPECT_TRUE(f.ZNNmDdhod->isEnabled());
    EXPECT_FALSE(f.ZInfoAyuda1->pathOf(f.LblCodEmpl).empty());
}

TEST_F(StartUp, TreeDoubleClickSetsTheNodeOnlyWhileEditing) {
    TFrmDiZoduv& f = form("1");
    db::DataSet& header = dm->QryDiZoduv;
    ASSERT_FALSE(header.isEmpty());
    f.VirtualStringTree1.setNodes(
        1, {{.id = 41, .parent = std::nullopt, .level = 1, .code = 1, .text = "1 - Rectoría"}});
    const Value before = header.fieldValue("RMT_NIVE");

    // Writing needs both a focused node and a header being edited. The first call lacks both, the
    // second has only the node, and one comparison afterwards covers the two.
    f.VirtualStringTree1DblClick();  // nothing focused
    f.VirtualStringTree1.focus(41);
    f.VirtualStringTree1DblClick();  // browsing
    EXPECT_EQ(header.fieldValue("RMT_NIVE"), before);

    header.edit();
    f.VirtualStringTree1DblClick();
    // The value written is the node's id, 41, not its code, 1.
    EXPECT_EQ(header.fieldValue("RMT_NIVE").asInteger(), 41);
    header.cancel();
}

// The form's hook on the header set ends with it, whether it was made or its making failed.
TEST_F(StartUp, FailingCreationLeavesNoFormAndUnlinksTheDataModule) {
    EXPECT_THROW(form("99"), Error);  // no such company
    EXPECT_EQ(mainForm, nullptr);
    ASSERT_NE(dm, nullptr);
    // The pointer led to a member of the form, so leaving it set after the failed creation would
    // leave it dangling.
    EXPECT_EQ(dm->form.DCOMCnction, nullptr);
    EXPECT_FALSE(dm->QryDiZoduv.beforeOpen);
}

TEST_F(StartUp, AClosedFormLeavesTheDataModuleAsItFoundIt) {
    form();
    // Shows that the hook was really set, since otherwise finding it empty after closing would
    // prove nothing.
    EXPECT_TRUE(dm->QryDiZoduv.beforeOpen);
    mainForm.reset();
    EXPECT_FALSE(dm->QryDiZoduv.beforeOpen);
    EXPECT_EQ(dm->form.DCOMCnction, nullptr);
}

}  // namespace
}  // namespace zd::module::ui
