// The clerk's dialogs on the demo database: the synchronisation history with its retries,
// "Copiar horario", and the lines through a spreadsheet and back.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>

#include "academic/academic_test_environment.h"
#include "academic/loopback_http_server.h"
#include "module/composition/data_module_parts.h"
#include "module/lines/line_rules.h"
#include "module/ui/clerk_tools.h"
#include "module/ui/frm_copiar_horario.h"
#include "module/ui/frm_sincronizaciones.h"
#include "module/ui/sync_message_text.h"
#include "module/ui/ui_fixture.h"
#include "platform/core/text.h"
#include "suite/widgets/speed_button.h"
#include "support/program_run.h"

namespace zd::module::ui {
namespace {

// Works the synchronisation history, the schedule copy and the spreadsheet tools over the demo
// database, and checks them through their grids, the scripted dialogs and direct SQL on the stored
// lines. The tests share one path: GN_WEBSE decides how the academic system responds, form("1")
// opens the window, show() picks the header, and then a button is clicked. The current row of
// QryDiZoduv matters throughout, since it is the contract the tools act on. Answers to questions
// must be queued before the click that asks them.
class ClerkDialogs : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        test::useAcademicTestEnvironment();
    }
    // The update has no WHERE, so it changes whatever rows the table holds; after
    // noAcademicSystem() there would be none left to change.
    void serveAcademicAt(const std::string& url) {
        connection->execute("DtsPGeneral", "UPDATE GN_WEBSE SET WES_URLU = :U",
                            {{"U", DataType::String, Value(url)}});
    }
    // Used where the last box must be the tool's own report: with an academic system that cannot
    // be reached, a synchronisation error would follow it.
    void noAcademicSystem() { connection->execute("DtsPGeneral", "DELETE FROM GN_WEBSE", {}); }
    // Makes the header of teacher/contract current.
    void show(double teacher, const std::string& contract) {
        // Both keys are needed because contract numbers repeat between teachers: Ana and Carlos
        // each have a contract 10.
        ASSERT_TRUE(dm->QryDiZoduv.locate("COD_EMPL;NRO_CONT", {Value(teacher), Value(contract)}));
    }
    // Changes the area to make a real edit and posts it, which also triggers the synchronisation.
    // That error is swallowed here because the tests look for it in the history.
    void saveCurrentHeader() {
        dm->QryDiZoduv.edit();
        dm->QryDiZoduv.setFieldValue("COD_AREA", "A9");
        try {
            dm->QryDiZoduv.post();
        } catch (const Error&) {  // the synchronisation's own error
        }
        // Browse shows that the header itself was stored and the error came afterwards; a refused
        // save would leave the dataset in edit.
        ASSERT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Browse);
    }
    static std::string cell(QTableWidget* grid, int row, int column) {
        QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text().toStdString() : std::string("<none>");
    }
    // The column list is spliced into the text because SQL parameters cannot stand for column
    // names. The fixed ORDER BY lets two results be compared as whole vectors.
    std::vector<std::vector<Value>> linesOf(double teacher, const std::string& contract,
                                            const std::string& columns) {
        return connection
            ->open("DtsPGeneral",
                   "SELECT " + columns +
                       " FROM NM_DDHOD WHERE COD_EMPR = 1 AND COD_EMPL = :E AND NRO_CONT = :C "
                       "ORDER BY COD_ASIG, DIA_SEMA, HIN_DIUR, HIN_NOCT",
                   {{"E", DataType::Float, Value(teacher)},
                    {"C", DataType::FixedString, Value(contract)}})
            .rows;
    }
};

constexpr double kAna = 43512876;     // contracts 9 (four lines) and 10 in company 1
constexpr double kCarlos = 71234567;  // contract 10 complete for the academic system

TEST_F(ClerkDialogs, TheHistoryListsTheContractNewestFirstAndRetriesSend) {
    form("1");
    // Nothing listens on this port, so both saves below are recorded as failed sends.
    serveAcademicAt("http://127.0.0.1:" + std::to_string(test::unusedLoopbackPort()) + "/x");
    show(kAna, "9");
    saveCurrentHeader();  // no answer
    show(kCarlos, "10");
    saveCurrentHeader();
    // Ana must be current again before the dialog is built, because GrdContrato lists the current
    // contract only.
    show(kAna, "9");

    TFrmSincronizaciones history(headerRules());
    EXPECT_EQ(history.objectName().toStdString(), "FrmSincronizaciones");
    // The demo's morning (sent, not sent again) under today's failure.
    ASSERT_EQ(history.GrdContrato->rowCount(), 3);
    EXPECT_EQ(cell(history.GrdContrato, 0, 1), "ADMIN");
    EXPECT_EQ(cell(history.GrdContrato, 0, 2), "no se pudo enviar");
    EXPECT_EQ(cell(history.GrdContrato, 1, 2), "no enviado: sin cambios");
    EXPECT_EQ(cell(history.GrdContrato, 2, 2), "enviado");
    // The failed list spans contracts: one failure from Ana's save and one from Carlos's.
    EXPECT_EQ(history.GrdFallidos->rowCount(), 2);

    // A CODIGO of 0 with an empty ERROR is the answer that the history records as "enviado".
    test::LoopbackHttpServer peer(test::LoopbackHttpServer::httpAnswer(
        200, "OK", "<RESPUESTA><CODIGO>0</CODIGO><ERROR></ERROR></RESPUESTA>"));
    // The history is already open, so the retry has to pick up the address as it stands when
    // sending.
    serveAcademicAt(peer.url());
    dialogs.shown.clear();
    history.BtnReintentar->click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.shown[0].starts_with("information: La sincronización del docente"))
        << dialogs.shown[0];
    // A retry adds a row on top instead of rewriting the failed one: three rows become four, and
    // the old failure moves down to row 1. It does leave the failed list, which drops from two to
    // one.
    ASSERT_EQ(history.GrdContrato->rowCount(), 4);
    EXPECT_EQ(cell(history.GrdContrato, 0, 2), "enviado");
    EXPECT_EQ(cell(history.GrdContrato, 1, 2), "no se pudo enviar");
    EXPECT_EQ(history.GrdFallidos->rowCount(), 1);

    dialogs.shown.clear();
    // Only Carlos's failure is left by now, hence one sent and none without success.
    history.BtnReintentarTodos->click();
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"information: 1 enviado(s), 0 sin éxito."});
    EXPECT_EQ(history.GrdFallidos->rowCount(), 0);
    EXPECT_FALSE(history.BtnReintentarTodos->isEnabled());
    // One request for each of the two retries; the earlier saves went to the unused port.
    EXPECT_EQ(peer.requests().size(), 2u);
}

// The history speaks the clerk's language: each message as its values, not as XML, and each
// answer in Spanish.
TEST_F(ClerkDialogs, TheHistoryShowsTheMessageAndTheAnswerReadably) {
    form("1");
    show(kCarlos, "10");
    // No save is made here: the single row is the failed send that the demo data holds for this
    // contract.
    TFrmSincronizaciones history(headerRules());
    ASSERT_EQ(history.GrdContrato->rowCount(), 1);
    EXPECT_EQ(cell(history.GrdContrato, 0, 4),
              "Docente 71234567 · Contrato 10 · Activo · Centro C01 · Área A03 · Departamento D05 "
              "· Categoría 2 · Dedicación TCO · Desde 19/01/2026 · Hasta 12/06/2026");
    EXPECT_EQ(cell(history.GrdContrato, 0, 3),
              "(Error de comunicación: no se pudo conectar con el servidor; verifique la "
              "dirección y la red)");
    // Sweeps both grids cell by cell: a '<' would betray raw XML, and "Failed" an untranslated
    // answer.
    for (QTableWidget* grid : {history.GrdContrato, history.GrdFallidos})
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int column = 0; column < grid->columnCount(); ++column) {
                const std::string text = cell(grid, row, column);
                EXPECT_EQ(text.find('<'), std::string::npos) << text;
                EXPECT_EQ(text.find("Failed"), std::string::npos) << text;
            }
    // A text that is no contract message is shown as it is.
    EXPECT_EQ(readableContractMessage("sin mensaje").toStdString(), "sin mensaje");
    // This text begins like a contract message but is cut off, so it must come back whole and not
    // half translated.
    EXPECT_EQ(readableContractMessage("<ACTUALIZA_CONTRATO><DNI>5").toStdString(),
              "<ACTUALIZA_CONTRATO><DNI>5");
}

// Shown at its size, the history shows every text whole: the answers and messages wrap onto
// the lines they need instead of ending in "…".
TEST_F(ClerkDialogs, TheHistoryShowsEveryTextWhole) {
    form("1");
    show(kCarlos, "10");
    TFrmSincronizaciones history(headerRules());
    // Cells get their real sizes only once the window is laid out.
    history.show();
    int checked = 0;
    for (QTableWidget* grid : {history.GrdContrato, history.GrdFallidos}) {
        // Each grid sits on its own tab page. The page has to be brought to the front and the
        // pending events handled before its cells are measured.
        history.PgcSincronizaciones->setCurrentWidget(grid->parentWidget());
        QApplication::processEvents();
        // The room an item view leaves beside the text, on both sides: a style margin of 2 gives 2
        // * (2 + 1) = 6 pixels less for the text.
        const int margins = 2 * (grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        for (int row = 0; row < grid->rowCount(); ++row)
            for (int column = 0; column < grid->columnCount(); ++column) {
                const QRect place = grid->visualRect(grid->model()->index(row, column));
                const QString text = grid->item(row, column)->text();
                // The height of 100000 is practically unlimited, so the text wraps at the cell's
                // width and the result tells the height it needs. The width is compared as well,
                // because a single word too long to wrap sticks out sideways.
                const QRect needed = grid->fontMetrics().boundingRect(
                    QRect(0, 0, place.width() - margins, 100000), Qt::TextWordWrap, text);
                EXPECT_LE(needed.width(), place.width() - margins) << text.toStdString();
                EXPECT_LE(needed.height(), place.height()) << text.toStdString();
                ++checked;
            }
    }
    // Guards against empty grids, for which the loops would pass without checking a cell.
    EXPECT_GE(checked, 10);
}

TEST_F(ClerkDialogs, CopyingAScheduleTakesTheTermTheClerkEnters) {
    noAcademicSystem();
    form("1");
    show(kAna, "9");
    const std::size_t sourceLines = linesOf(kAna, "9", "COD_ASIG").size();
    ASSERT_GT(sourceLines, 0u);
    // The target may already have lines, and copying adds to them; the final count is therefore
    // the old lines plus the copied ones.
    const std::size_t targetLines = linesOf(kAna, "10", "COD_ASIG").size();

    TFrmCopiarHorario copy(module::partOf<module::LineRules>(*dataModule));
    copy.CmbNroCont->setCurrentText(QStringLiteral("10"));
    copy.EdtPerAcad->setText(QStringLiteral("2026-2"));
    copy.EdtNumCicl->setText(QStringLiteral("C3"));
    copy.DtpFecInic->setDate(QDate(2026, 8, 3));
    copy.DtpFecFina->setDate(QDate(2026, 12, 4));
    dialogs.shown.clear();
    // More answers than needed, because the number of questions depends on how many lines clash.
    dialogs.answers.assign(40, true);  // save past any clash, move the expiry
    copy.BtnAceptar->click();
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back(), "information: Se copiaron " + std::to_string(sourceLines) +
                                        " línea(s) al contrato 10.");
    EXPECT_EQ(copy.result(), QDialog::Accepted);
    // The copy leaves the target contract as the current header. The number is trimmed because it
    // is a fixed-width text.
    EXPECT_EQ(trim(dm->QryDiZoduv.fieldValue("NRO_CONT").asString()), "10");
    const auto copied = linesOf(kAna, "10", "PER_ACAD, NUM_CICL");
    EXPECT_EQ(copied.size(), targetLines + sourceLines);
}

// The copy is stored, and said so, although the academic system cannot be reached; its
// error follows.
TEST_F(ClerkDialogs, ACopyWhoseContractUpdateFailsIsToldCopiedThenTheError) {
    serveAcademicAt("http://127.0.0.1:" + std::to_string(test::unusedLoopbackPort()) + "/");
    // The target header with everything the academic system requires, as its sibling has.
    connection->execute("DtsPGeneral",
                        "UPDATE NM_DHODO SET COD_AREA = 'A01', COD_DPTO = 'D01' WHERE "
                        "COD_EMPL = :E AND NRO_CONT = '10'",
                        {{"E", DataType::Float, Value(kAna)}});
    // Opened after the update above, so the form reads the target header with its area and
    // department filled in.
    form("1");
    show(kAna, "9");
    const std::size_t sourceLines = linesOf(kAna, "9", "COD_ASIG").size();
    const std::size_t targetLines = linesOf(kAna, "10", "COD_ASIG").size();
    TFrmCopiarHorario copy(module::partOf<module::LineRules>(*dataModule));
    copy.CmbNroCont->setCurrentText(QStringLiteral("10"));
    copy.EdtPerAcad->setText(QStringLiteral("2026-2"));
    copy.EdtNumCicl->setText(QStringLiteral("C3"));
    copy.DtpFecInic->setDate(QDate(2026, 8, 3));
    copy.DtpFecFina->setDate(QDate(2026, 12, 4));
    dialogs.shown.clear();
    dialogs.answers.assign(40, true);
    copy.BtnAceptar->click();
    // Only the last two boxes matter, since questions about clashes may come before them: first
    // the report of the copy, then the synchronisation error.
    ASSERT_GE(dialogs.shown.size(), 2u);
    EXPECT_EQ(
        dialogs.shown[dialogs.shown.size() - 2],
        "information: Se copiaron " + std::to_string(sourceLines) + " línea(s) al contrato 10.");
    EXPECT_TRUE(dialogs.shown.back().starts_with(
        "error: Error Sincronizando el Contrato del Docente.\r\n(Error de comunicación: "))
        << dialogs.shown.back();
    // The dialog still ends as accepted, and the line count below confirms that the failed
    // synchronisation did not undo the copy.
    EXPECT_EQ(copy.result(), QDialog::Accepted);
    EXPECT_EQ(linesOf(kAna, "10", "COD_ASIG").size(), targetLines + sourceLines);
}

TEST_F(ClerkDialogs, LinesGoThroughASpreadsheetAndBackFieldByField) {
    noAcademicSystem();
    TFrmDiZoduv& f = form("1");
    auto* tools = f.findChild<ClerkTools*>(QStringLiteral("ClerkTools"));
    ASSERT_NE(tools, nullptr);
    for (const char* name : {"spbCopiarHorario", "spbExportarCsv", "spbImportarCsv",
                             "spbExportarExcel", "spbImportarExcel", "spbSincronizaciones"})
        EXPECT_NE(f.findChild<suite::TSpeedButton*>(QString::fromUtf8(name)), nullptr) << name;
    // The fields that must survive the round trip. The contract number is not among them, since
    // the lines come back under another contract.
    const std::string columns =
        "COD_ASIG, DIA_SEMA, NIV_ASIG, HOR_CONT, HOR_SALD, HIN_DIUR, HFI_DIUR, INT_DIUR, "
        "HIN_NOCT, HFI_NOCT, INT_NOCT, COD_GRUP, COD_SUBG, HOR_EXAM, COD_COHE, COD_CCOS, "
        "COD_COGN, NUM_SEME, NUM_CICL, PRO_ACAD, NOM_MPIO, FEC_INIC, FEC_FINA, PER_ACAD, "
        "NOM_JORN, UNI_ACAD, COD_FRAN, ACT_IVID, POR_CENT, FEC_CARG";
    const auto original = linesOf(kAna, "9", columns);
    ASSERT_FALSE(original.empty());

    using SheetFile = ClerkTools::SheetFile;
    for (const SheetFile kind : {SheetFile::Csv, SheetFile::Xlsx}) {
        const bool csv = kind == SheetFile::Csv;
        SCOPED_TRACE(csv ? "CSV" : "Excel");
        QTemporaryDir folder;
        const QString sheet =
            folder.filePath(csv ? QStringLiteral("lineas.csv") : QStringLiteral("lineas.xlsx"));
        // Stands in for the file dialog. It refers to this round's kind and sheet, so it is set
        // again in each round.
        tools->chooseFile = [&](bool, SheetFile asked) {
            EXPECT_EQ(asked, kind);
            return sheet;
        };
        show(kAna, "9");
        dialogs.shown.clear();
        dialogs.answers = {false};  // only the current header
        (csv ? tools->spbExportarCsv : tools->spbExportarExcel)->Click();
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.back(), "information: Se exportaron " +
                                            std::to_string(original.size()) + " línea(s) a '" +
                                            sheet.toStdString() + "'.");
        if (!csv) {  // what an independent program reads, it writes again unchanged
            // The script overwrites the exported workbook, so the import below reads the file as
            // another program wrote it. Error output is merged in to appear in the failure
            // message.
            const test::ProgramRun resaved = test::runCommand(
                "/usr/bin/python3 '" + std::string(ZD_SOURCE_DIR) +
                "/tests/platform/sheets/workbook.py' resave '" + sheet.toStdString() + "' 2>&1");
            ASSERT_EQ(resaved.exitCode, 0) << resaved.output;
        }
        // The same sheet into a header without lines.
        connection->execute("DtsPGeneral",
                            "DELETE FROM NM_DDHOD WHERE COD_EMPL = :E AND NRO_CONT = '10'",
                            {{"E", DataType::Float, Value(kAna)}});
        // The lines were deleted by direct SQL, behind the dataset's back. Reopening makes it read
        // afresh, and show() must then find the header again. The deletion also clears what the
        // CSV round imported, so the Excel round starts empty too.
        dm->QryDiZoduv.close();
        dm->QryDiZoduv.open();
        show(kAna, "10");
        dialogs.shown.clear();
        dialogs.answers.assign(40, true);  // the copies meet their originals: save anyway
        (csv ? tools->spbImportarCsv : tools->spbImportarExcel)->Click();
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.back(),
                  "information: Se importaron " + std::to_string(original.size()) + " línea(s).");
        // Compares values and row order at once, because both sides come from the same ordered
        // query.
        EXPECT_EQ(linesOf(kAna, "10", columns), original);
    }
}

// The export's scope question can be backed out of: Cancelar chooses no file and writes
// nothing, for either kind of sheet.
TEST_F(ClerkDialogs, TheExportCanBeCancelled) {
    noAcademicSystem();
    TFrmDiZoduv& f = form("1");
    auto* tools = f.findChild<ClerkTools*>(QStringLiteral("ClerkTools"));
    ASSERT_NE(tools, nullptr);
    show(kAna, "9");
    int filesAsked = 0;
    QTemporaryDir folder;
    const QString sheet = folder.filePath(QStringLiteral("lineas"));
    // Counting the calls shows whether the export got as far as asking for a file.
    tools->chooseFile = [&](bool, ClerkTools::SheetFile) {
        ++filesAsked;
        return sheet;
    };
    for (const ClerkTools::SheetFile kind :
         {ClerkTools::SheetFile::Csv, ClerkTools::SheetFile::Xlsx}) {
        dialogs.shown.clear();
        // Cancel is a third answer here, distinct from No, which would go on and export the
        // current schedule.
        dialogs.choices = {suite::Dialogs::Choice::Cancel};
        tools->exportLines(kind);
        // The question must be the only box: no report or error follows a cancelled export.
        EXPECT_EQ(dialogs.shown,
                  std::vector<std::string>{"choose: ¿Exportar las líneas de todos los horarios de "
                                           "la empresa? (No: solo el horario actual)"});
    }
    EXPECT_EQ(filesAsked, 0);
    EXPECT_FALSE(QFile::exists(sheet));
}

}  // namespace
}  // namespace zd::module::ui
