// The master form on the demo database: start-up, company change, resizing, frame panels.
#include <QApplication>
#include <QLabel>

#include "fixture.h"
#include "platform/core/error.h"
#include "platform/db/dataset.h"
#include "platform/widgets/db_edit.h"
#include "suite/services/session.h"
#include "suite/widgets/cmb_codigo.h"
#include "suite/widgets/forma_maestro.h"
#include "suite/widgets/qbe_button.h"
#include "suite/widgets/speed_button.h"
#include "suite/widgets/tarsel_dbgrid.h"

namespace zd::suite::qt_testing {
namespace {

// Drives the master form against a demo database of its own, with a client dataset in the role of
// the header query. SetUp fills the global start-up parameters and binds the header to the form's
// data source, but leaves FormCreate to each test, so that a test can first change the company,
// the filter text or the packet size. The tests then compare the header's SQL and rows, the labels
// and the application tag, which holds the current company. TearDown destroys the form and clears
// that tag.
class MasterFormTest : public QtSuiteTest {
protected:
    void SetUp() override {
        QtSuiteTest::SetUp();
        gStProtocolo = "sqlite";
        gStAliasCnx = demoDatabase();
        gStParEmp = "1";
        gStParHpv.clear();
        header.providerName = "DtsPDiZoduv";
        header.setCommandText("SELECT * FROM NM_DHODO");
        form = std::make_unique<TfrmFormaMaestro>();
        form->dtsFrm.setDataSet(&header);
    }
    void TearDown() override {
        // The form goes while the recorded dialogs are still installed and the header it points to
        // still exists.
        form.reset();
        // The tag belongs to the application object, which outlives the test; without this reset a
        // company would carry over to the next one.
        application().tag = 0;
        QtSuiteTest::TearDown();
    }

    // The companies of the open header rows.
    std::vector<std::int64_t> headerCompanies() {
        std::vector<std::int64_t> codes;
        for (header.first(); !header.eof(); header.next())
            codes.push_back(header.fieldByName("COD_EMPR").asInteger());
        // The walk moves the form's cursor too, so it is put back on the first row; the check for
        // "Registro 1 de 7" after a call relies on this.
        header.first();
        return codes;
    }
    void chooseCompany(const std::string& code) {
        form->cmbEmpresa->setCurrentIndex(form->cmbEmpresa->indexOfCodigo(code));
        // Called by hand, because moving the index does not run the change handler.
        form->cmbEmpresaChange();
    }

    // Declared before the form, so it is destroyed after the form that refers to it.
    db::ClientDataSet header{"QryDiZoduv"};
    std::unique_ptr<TfrmFormaMaestro> form;
};

TEST_F(MasterFormTest, FormCreateConnectsSetsTheCompanyAndOpensItsHeaders) {
    form->FormCreate();
    EXPECT_TRUE(form->DCOMCnction.connected());
    EXPECT_EQ(form->DCOMCnction.ServerGUID, "{A0DC9B96-E1E2-4983-8918-FA19F2B60E0F}");
    EXPECT_EQ(form->DCOMCnction.ServerName, "ZDiZoduv.ZDiZoduvDmr");
    EXPECT_EQ(application().tag, 1);
    EXPECT_EQ(form->CdsGnEmpre.recordCount(), 3);
    EXPECT_EQ(form->cmbEmpresa->codigoActual(), "1");
    EXPECT_EQ(form->cmbEmpresa->count(), 3);
    EXPECT_EQ(header.commandText(), "SELECT * FROM NM_DHODO WHERE COD_EMPR = 1");
    // Parentheses matter here: this is seven elements of value 1, one for each header, whereas
    // braces would make the two elements 7 and 1.
    EXPECT_EQ(headerCompanies(), std::vector<std::int64_t>(7, 1));
    EXPECT_EQ(form->LblRegistro->text(), "Registro 1 de 7");
    EXPECT_EQ(form->LblEstado->text(), "Consultando");
    EXPECT_EQ(form->DBEUsuario->text(), "ADMIN   ");  // CHAR(8), blank-padded
    EXPECT_EQ(form->DBGFrm->model()->rowCount(), 7);
}

TEST_F(MasterFormTest, TheHostsFilterTextFollowsTheCompanyCondition) {
    // The text starts with AND because it is appended to a WHERE clause that already holds the
    // company condition.
    gStParHpv = "AND IND_ACTI = 'I'";
    form->FormCreate();
    EXPECT_EQ(header.commandText(), "SELECT * FROM NM_DHODO WHERE COD_EMPR = 1 AND IND_ACTI = 'I'");
    ASSERT_EQ(header.recordCount(), 1);
    EXPECT_EQ(header.fieldByName("COD_EMPL").asFloat(), 71234567.0);
}

TEST_F(MasterFormTest, ACompanyThatIsNoNumberOrNotInGnEmpreIsRefused) {
    struct Case {
        std::string company, message;
    };
    // "9" is a number but not one of the companies, "uno" is no number, and " 1.5 " must not be
    // cut down to company 1. The last message also shows that the blanks are trimmed before the
    // value is quoted.
    for (const Case& c : {Case{"9", "La Empresa [9] ... No Existe."},
                          Case{"uno", "La Empresa [uno] ... No Existe."},
                          Case{" 1.5 ", "La Empresa [1.5] ... No Existe."}}) {
        gStParEmp = c.company;
        try {
            form->FormCreate();
            // A non-fatal failure, so the remaining cases still run.
            ADD_FAILURE() << "accepted company " << c.company;
        } catch (const Error& e) {
            EXPECT_EQ(e.message(), c.message);
        }
        // The company is checked before the headers are opened, so a refusal leaves the dataset
        // closed.
        EXPECT_FALSE(header.active());
    }
}

TEST_F(MasterFormTest, ChangingTheCompanyReopensTheHeadersOfThatCompanyOnly) {
    form->FormCreate();
    chooseCompany("3");
    EXPECT_EQ(application().tag, 3);
    EXPECT_EQ(headerCompanies(), (std::vector<std::int64_t>{3, 3, 3, 3}));
    chooseCompany("1");  // the condition replaces the last one, it is not appended
    EXPECT_EQ(header.commandText(), "SELECT * FROM NM_DHODO WHERE COD_EMPR = 1");
    EXPECT_EQ(header.recordCount(), 7);
}

TEST_F(MasterFormTest, SearchCriteriaKeepTheCompanyRestriction) {
    form->FormCreate();
    chooseCompany("2");
    form->DBQbe1->apply({{"IND_ACTI", "=", "A"}});
    // A criterion that replaced the company condition instead of adding to it could bring in rows
    // with codes other than 2.
    EXPECT_EQ(headerCompanies(), (std::vector<std::int64_t>{2, 2}));
}

TEST_F(MasterFormTest, APendingHeaderEditIsSavedBeforeTheCompanyChanges) {
    form->FormCreate();
    // The test never posts this edit; only the company change can save it.
    header.edit();
    header.fieldByName("HOR_SEMA").setValue(30);
    chooseCompany("3");
    // Reopening with its own SQL reads the row back from the database, so a change held only in
    // the client's memory would not pass.
    header.close();
    header.setCommandText("SELECT * FROM NM_DHODO WHERE COD_EMPR = 1 AND HOR_SEMA = 30");
    header.open();
    EXPECT_EQ(header.recordCount(), 1);
}

TEST_F(MasterFormTest, ARefusedSaveKeepsTheCompanyAndTheEdit) {
    form->FormCreate();
    // Throwing from beforePost vetoes the save that the company change starts.
    header.beforePost = [](db::DataSet&) { throw Error("Falta el Nro. Contrato."); };
    header.edit();
    header.fieldByName("HOR_SEMA").setValue(30);
    // The combo box already shows company 3 when the handler runs, so finding "1" afterwards
    // proves that the handler put the old choice back.
    form->cmbEmpresa->setCurrentIndex(form->cmbEmpresa->indexOfCodigo("3"));
    EXPECT_THROW(form->cmbEmpresaChange(), Error);
    EXPECT_EQ(application().tag, 1);
    EXPECT_EQ(form->cmbEmpresa->codigoActual(), "1");
    // Still in Edit with the typed 30, so the user can complete the record and try again.
    EXPECT_EQ(header.state(), db::DataSetState::Edit);
    EXPECT_EQ(header.fieldByName("HOR_SEMA").asInteger(), 30);
}

TEST_F(MasterFormTest, ResizeEntryPoints) {
    form->CambiarTamano(800, 600);
    EXPECT_EQ(form->size(), QSize(800, 600));
    form->CambiarAltura(450);
    EXPECT_EQ(form->size(), QSize(800, 450));
    // Negative sizes end up as zero.
    form->CambiarTamano(-5, -1);
    EXPECT_EQ(form->size(), QSize(0, 0));
}

TEST_F(MasterFormTest, FrameButtonsRunTheirHandlersAndSwitchTheViews) {
    std::vector<QObject*> senders;
    for (TSpeedButton* b : {form->spbReporte, form->spbPreview})
        b->OnClick = [&](QObject& sender) { senders.push_back(&sender); };
    form->Imprimir3->OnClick = [&](QObject& sender) { senders.push_back(&sender); };
    form->spbPreview->setEnabled(false);
    form->spbReporte->Click();
    form->spbPreview->Click();  // also from code while disabled
    form->Imprimir3->trigger();
    EXPECT_EQ(senders,
              (std::vector<QObject*>{form->spbReporte, form->spbPreview, form->Imprimir3}));

    // The form starts in the table view; spbVista switches to the record view and VerTabla
    // switches back.
    EXPECT_FALSE(form->recordViewVisible());
    form->spbVista->Click();
    EXPECT_TRUE(form->recordViewVisible());
    form->VerTabla->trigger();
    EXPECT_FALSE(form->recordViewVisible());

    int dataModule = 0;
    form->TwAsignarRptPreview({&dataModule});
    ASSERT_EQ(form->previewComponents().size(), 1u);
    // The cast needs exactly the stored type, int*, and throws on any other, so this checks both
    // the type and the address.
    EXPECT_EQ(std::any_cast<int*>(form->previewComponents()[0]), &dataModule);
}

TEST_F(MasterFormTest, OnHeadersInPacketsTheRecordCounterShowsItsTotalOnceTheEventLoopRuns) {
    // Set before FormCreate, which opens the header and fetches the first packet.
    header.packetRecords = 3;  // 7 headers: more to come after the first packet
    form->FormCreate();
    EXPECT_FALSE(header.recordCountKnown()) << "opening asked no count";
    EXPECT_EQ(form->LblRegistro->text(), "Registro 1 de …");
    // The total is obtained by work left for the event loop, so the label changes from "…" to 7
    // only when events are processed.
    QApplication::processEvents();
    EXPECT_EQ(form->LblRegistro->text(), "Registro 1 de 7");
    header.next();
    EXPECT_EQ(form->LblRegistro->text(), "Registro 2 de 7") << "the count is known now";
    header.last();
    EXPECT_EQ(form->LblRegistro->text(), "Registro 7 de 7");
}

TEST_F(MasterFormTest, TheStatusPanelFollowsTheHeadersState) {
    form->FormCreate();
    header.next();
    EXPECT_EQ(form->LblRegistro->text(), "Registro 2 de 7");
    header.edit();
    EXPECT_EQ(form->LblEstado->text(), "Modificando");
    header.insert();
    EXPECT_EQ(form->LblEstado->text(), "Insertando");
    // The total counts the unsaved row as well: 7 stored headers plus the new one make 8.
    EXPECT_EQ(form->LblRegistro->text(), "Registro nuevo de 8");
    header.cancel();
    EXPECT_EQ(form->LblEstado->text(), "Consultando");
}

}  // namespace
}  // namespace zd::suite::qt_testing
