// The main form from the keyboard alone: finding a contract by the teacher's name, adding a
// line, saving it and exporting the report's PDF; the tab order, the grids' Ctrl+Tab, the
// pages' mnemonics, the lookups' F4, Escape, and every command's keys where the clerk looks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

#include "module/ui/captura.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/ui_fixture.h"
#include "platform/core/text.h"
#include "platform/widgets/db_edit.h"
#include "platform/widgets/qt_app.h"
#include "platform/widgets/record_commands.h"
#include "suite/widgets/qbe_button.h"
#include "suite/widgets/speed_button.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/z_navegador.h"
#include "suite/widgets/z_notas.h"
#include "suite/widgets/zp_field.h"
#include "suite/widgets/zs_fecha.h"
#include "support/program_run.h"

namespace zd::module::ui {
namespace {

using zd::testing::whenModalShown;
using zd::testing::whenModalShownOver;

class Keyboard : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        captura = std::make_unique<TCaptura>();
        Captura = captura.get();
    }
    void TearDown() override {
        Captura = nullptr;
        captura.reset();
        UiFixture::TearDown();
    }

    // Company 3: its contracts are not sent to an academic system.
    TFrmDiZoduv& shownForm() {
        TFrmDiZoduv& f = form("3");
        f.resize(1200, 800);
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        return f;
    }
    // A key on whatever has the focus, as the clerk presses it.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, key, modifiers);
    }
    static void type(const QString& text) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClicks(focus, text);
    }
    // A window shown takes the keys once the desktop makes it the active one, its focus on
    // the control it chose; the offscreen platform is told so here.
    static bool activated(QWidget* window) {
        QApplication::setActiveWindow(window);
        if (!QApplication::focusWidget() && window->focusWidget())
            window->focusWidget()->setFocus();
        return QApplication::activeWindow() == window && QApplication::focusWidget();
    }
    static QString focusName() {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }

    void moveTo(double teacher, const char* contract) {
        ASSERT_TRUE(dm->QryDiZoduv.locate("COD_EMPL;NRO_CONT", {Value(teacher), Value(contract)}));
    }

    std::unique_ptr<TCaptura> captura;
};

TEST_F(Keyboard, TheMainFlowRunsOnKeysAlone) {
    TFrmDiZoduv& f = shownForm();
    const std::filesystem::path pdf = std::filesystem::temp_directory_path() /
                                      ("zd_teclado_" + std::to_string(::getpid()) + ".pdf");
    std::filesystem::remove(pdf);

    // Find Paula Andrea Osorio Quintero's contracts by a piece of her name.
    press(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(focusName(), "EdtBuscarDocente");
    type(QStringLiteral("osorio q"));
    press(Qt::Key_Return);
    ASSERT_EQ(dm->QryDiZoduv.recordCount(), 2);
    EXPECT_EQ(dm->QryDiZoduv.fieldValue("COD_EMPL"), Value(1045678123.0));
    EXPECT_TRUE(f.LblFiltro->isVisibleTo(&f));
    EXPECT_EQ(focusName(), "DBGFrm");
    if (trim(dm->QryDiZoduv.fieldValue("NRO_CONT").asString()) != "2")
        press(Qt::Key_PageDown, Qt::ControlModifier);  // the next record
    ASSERT_EQ(trim(dm->QryDiZoduv.fieldValue("NRO_CONT").asString()), "2");

    // The form, then the lines: a new line on Saturday, subject MAT101, saved.
    press(Qt::Key_2, Qt::ControlModifier);
    EXPECT_TRUE(f.recordViewVisible());
    EXPECT_EQ(focusName(), "DBECodEmpl");
    press(Qt::Key_D, Qt::AltModifier);  // "Asignaturas &Dictadas"
    ASSERT_EQ(focusName(), "DBGNmDdhod");
    const int lines = dm->QryNmDdhod.recordCount();
    press(Qt::Key_Insert);
    ASSERT_EQ(dm->QryNmDdhod.state(), db::DataSetState::Insert);
    press(Qt::Key_Home);
    type(QStringLiteral("6 - Sabado"));
    press(Qt::Key_Tab);
    type(QStringLiteral("MAT101"));
    press(Qt::Key_S, Qt::ControlModifier);  // what is typed in the cell counts
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{});
    ASSERT_EQ(dm->QryNmDdhod.state(), db::DataSetState::Browse);
    EXPECT_EQ(dm->QryNmDdhod.recordCount(), lines + 1);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM NM_DDHOD WHERE COD_EMPL = 1045678123 AND NRO_CONT = '2'"
                     " AND DIA_SEMA = '6' AND COD_ASIG = 'MAT101'"),
              Value(1));

    // The report's preview, its PDF export and the file's name typed in the save box.
    QString told;
    whenModalShown([&](QWidget* preview) {
        ASSERT_TRUE(activated(preview));
        whenModalShownOver(preview, [&](QWidget* files) {
            ASSERT_NE(qobject_cast<QFileDialog*>(files), nullptr);
            ASSERT_TRUE(activated(files));
            whenModalShownOver(files, [&](QWidget* box) {
                ASSERT_TRUE(activated(box));
                told = static_cast<QMessageBox*>(box)->text();
                press(Qt::Key_Return);
            });
            press(Qt::Key_A, Qt::ControlModifier);
            type(QString::fromStdString(pdf.string()));
            press(Qt::Key_Return);
        });
        press(Qt::Key_E, Qt::AltModifier);  // "&Exportar PDF": the button shows its press first
        QElapsedTimer guard;
        guard.start();
        while (told.isEmpty() && guard.elapsed() < 10000) QApplication::processEvents();
        ASSERT_TRUE(activated(preview));  // back to it once the box is gone
        press(Qt::Key_Escape);
    });
    press(Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(std::filesystem::exists(pdf));
    EXPECT_TRUE(told.startsWith(QStringLiteral("El informe se guardó en "))) << told.toStdString();
    const test::ProgramRun info = test::runCommand("pdfinfo -enc UTF-8 '" + pdf.string() + "'");
    EXPECT_NE(info.output.find("Title:           Horario de Docentes – "), std::string::npos)
        << info.output;
    std::filesystem::remove(pdf);
}

// Tab goes through what the clerk sees in the order he reads it: the tool panel from left to
// right ("Semanal" beside "Vista"), each condition page row by row, every button among them.
TEST_F(Keyboard, TabFollowsTheVisualOrder) {
    TFrmDiZoduv& f = shownForm();
    const auto walk = [&](QWidget* from, int steps) {
        from->setFocus();
        QStringList seen{focusName()};
        for (int i = 0; i < steps; ++i) {
            press(Qt::Key_Tab);
            seen << focusName();
        }
        return seen;
    };
    EXPECT_EQ(walk(f.spbPreview, 5), (QStringList{"spbPreview", "spbHorarioSemanal", "spbVista",
                                                  "EdtBuscarDocente", "cmbEmpresa", "DBGFrm"}));

    f.showViewFocused(true);
    dm->QryDiZoduv.edit();  // the date and category buttons take part while editing
    EXPECT_EQ(walk(f.DBECodEmpl, 2), (QStringList{"DBECodEmpl", "ZPFBiEmple", "ZNtsCodEmpl"}));
    const QStringList reentry = walk(f.DBEFecRein, 10);
    EXPECT_EQ(reentry.mid(0, 6), (QStringList{"DBEFecRein", "ZsFecRein", "DBEFecVenc", "ZsFecVenc",
                                              "DBECodCado", "ZPFNmDcado"}));
    // The grey totals (DBEdit3, DBEdit2) are read-only and take no focus: Tab passes them.
    EXPECT_EQ(reentry.mid(reentry.indexOf("DBCheckLiqNove"), 3),
              (QStringList{"DBCheckLiqNove", "DBEdit1", "DBGNmDdhod"}));
    dm->QryDiZoduv.cancel();
}

// Ctrl+Tab leaves a grid, also from an open cell editor, keeping what was typed; a page's
// mnemonic puts the focus on the page's first field.
TEST_F(Keyboard, CtrlTabLeavesAGridAndAPageMnemonicEntersThePage) {
    TFrmDiZoduv& f = shownForm();
    moveTo(72123456, "1");  // three lines
    f.showViewFocused(true);
    f.DBGNmDdhod->setFocus();
    press(Qt::Key_Home);
    press(Qt::Key_Tab);
    EXPECT_EQ(focusName(), "DBGNmDdhod");  // Tab moves between the cells
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_NE(focusName(), "DBGNmDdhod");
    EXPECT_FALSE(f.DBGNmDdhod->isAncestorOf(QApplication::focusWidget()));

    f.DBGNmDdhod->setFocus();
    press(Qt::Key_Home);
    type(QStringLiteral("7 - Domingo"));  // an editor opens on the day
    ASSERT_TRUE(f.DBGNmDdhod->isAncestorOf(QApplication::focusWidget()));
    press(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_FALSE(f.DBGNmDdhod->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(dm->QryNmDdhod.fieldValue("DIA_SEMA"), Value("7"));
    dm->QryNmDdhod.cancel();

    f.DBGNmDdhod->setFocus();
    press(Qt::Key_N, Qt::AltModifier);  // "Condiciones de &Nómina"
    EXPECT_EQ(f.PageControl1->currentWidget(), f.TabSheet2);
    EXPECT_EQ(focusName(), "DBECodCarg");
    press(Qt::Key_R, Qt::AltModifier);  // "Condiciones de &Reingreso"
    EXPECT_EQ(focusName(), "DBEFecRein");
}

// What is typed in a field is what Ctrl+S saves; Escape first puts the typing back, then
// cancels the record.
TEST_F(Keyboard, CtrlSSavesWhatIsTypedAndEscapeUndoesStepByStep) {
    TFrmDiZoduv& f = shownForm();
    moveTo(72123456, "1");
    f.showViewFocused(true);
    const std::string before = dm->QryDiZoduv.fieldValue("COD_TNOM").asString();
    ASSERT_NE(before, "2");
    f.DBECodTnom->setFocus();
    f.DBECodTnom->selectAll();
    type(QStringLiteral("9"));
    ASSERT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Edit);
    press(Qt::Key_Escape);
    EXPECT_EQ(f.DBECodTnom->text().trimmed().toStdString(), before);
    EXPECT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Edit);
    press(Qt::Key_Escape);
    EXPECT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Browse);

    const Value teacher = dm->QryDiZoduv.fieldValue("COD_EMPL");
    const std::string contract = dm->QryDiZoduv.fieldValue("NRO_CONT").asString();
    f.DBECodTnom->selectAll();
    type(QStringLiteral("2"));
    press(Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{});
    EXPECT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Browse);
    EXPECT_EQ(scalar("SELECT COD_TNOM FROM NM_DHODO WHERE COD_EMPL = :E AND NRO_CONT = :C",
                     {{"E", DataType::Float, teacher}, {"C", DataType::String, Value(contract)}}),
              Value(2));
}

// F4 on a code opens its list on the code's row, with the focus in the search box; a row
// chosen with the arrows and Enter is written.
TEST_F(Keyboard, F4OpensTheFieldsListOnItsValue) {
    TFrmDiZoduv& f = shownForm();
    moveTo(72123456, "1");
    f.showViewFocused(true);
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    f.DBECodCarg->setFocus();
    const std::string before = trim(dm->QryDiZoduv.fieldValue("COD_CARG").asString());
    std::string opened, chosen;
    QString caption;
    whenModalShown([&](QWidget* list) {
        ASSERT_TRUE(activated(list));
        caption = list->windowTitle();
        EXPECT_EQ(focusName(), "edtBusqueda");
        opened = trim(captura->CdsTmp.fieldValue("COD_CARG").asString());
        press(Qt::Key_Down);
        chosen = trim(captura->CdsTmp.fieldValue("COD_CARG").asString());
        press(Qt::Key_Return);
    });
    press(Qt::Key_F4);
    EXPECT_EQ(caption, QStringLiteral(" Lista de Cargos"));
    EXPECT_EQ(opened, before);
    ASSERT_NE(chosen, before);
    EXPECT_EQ(trim(dm->QryDiZoduv.fieldValue("COD_CARG").asString()), chosen);
    EXPECT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Edit);  // typed in, as by hand
    dm->QryDiZoduv.cancel();
}

// The keys are where the clerk looks: in Edición and Archivo, in the hint of every
// navigator, tool and lookup button; the buttons and questions carry mnemonics.
TEST_F(Keyboard, EveryCommandShowsItsKeys) {
    TFrmDiZoduv& f = shownForm();
    QMenu* edit = nullptr;
    for (QAction* menu : f.MainMenu->actions())
        if (menu->menu() && menu->text() == QStringLiteral("&Edición")) edit = menu->menu();
    ASSERT_NE(edit, nullptr);
    QStringList entries;
    for (const QAction* a : edit->actions())
        if (!a->isSeparator())
            entries << a->text().remove('&').section('\t', 0, 0) + " " +
                           a->shortcut().toString(QKeySequence::NativeText);
    for (const char* entry : {"Nuevo Ctrl+N", "Grabar Ctrl+S", "Borrar Ctrl+Del", "Refrescar F5",
                              "Lista de valores F4"})
        EXPECT_TRUE(entries.contains(QString::fromUtf8(entry))) << entry;
    EXPECT_FALSE(f.Imprimir1->shortcut().isEmpty());
    EXPECT_FALSE(f.Imprimir3->shortcut().isEmpty());

    using B = widgets::Navigator::Button;
    for (suite::TZNavegador* nav : {f.ZNvgdrFrm, f.ZNNmDdhod}) {
        EXPECT_TRUE(nav->button(B::Post)->toolTip().endsWith("(Ctrl+S)"));
        EXPECT_TRUE(nav->button(B::Cancel)->toolTip().endsWith("(Esc)"));
        EXPECT_EQ(nav->button(B::Insert)->focusPolicy(), Qt::TabFocus);
    }
    for (QWidget* b : std::initializer_list<QWidget*>{f.ZPFBiEmple, f.ZsFecRein, f.ZPFCentro})
        EXPECT_TRUE(b->toolTip().endsWith("(F4)")) << b->objectName().toStdString();
    EXPECT_TRUE(f.spbReporte->toolTip().endsWith("(Ctrl+P)"));

    f.showViewFocused(true);
    for (const QAbstractButton* b : f.findChildren<QAbstractButton*>()) {
        const bool captioned =
            b->isVisibleTo(&f) && !qobject_cast<const QToolButton*>(b) && !b->text().isEmpty();
        if (captioned) {
            EXPECT_TRUE(b->text().contains('&')) << b->text().toStdString();
        }
    }
}

}  // namespace
}  // namespace zd::module::ui
