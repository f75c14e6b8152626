// Names and totals shown beside a code follow it as soon as its value is accepted, before any
// save: leaving the field, a pick-list choice, a lookup pick, the time dialog, a grid cell;
// the levels of a node chosen on the levels page once the header is saved.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <memory>

#include "module/ui/captura.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/frm_horario.h"
#include "module/ui/ui_fixture.h"
#include "platform/db/data_source.h"
#include "platform/widgets/db_edit.h"
#include "platform/widgets/qt_app.h"
#include "suite/widgets/level_dialog.h"
#include "suite/widgets/level_tree_view.h"
#include "suite/widgets/tarsel_dbgrid.h"
#include "suite/widgets/z_nivel.h"
#include "suite/widgets/zp_field.h"
#include "suite/widgets/zs_hora.h"

namespace zd::module::ui {
namespace {

using zd::testing::whenModalShown;

class NamesFollowCodes : public test::UiFixture {
protected:
    // The form shown in its record view on contract 9 of teacher 43512876 (position DOC01,
    // cost centre 10, tree 1 at node 11004), the search and time dialogs loaded as a load
    // makes them.
    TFrmDiZoduv& shownForm() {
        // No academic system: a line's cancel re-saves the header, which would send the
        // contract to it.
        connection->execute("DtsPGeneral", "DELETE FROM GN_WEBSE", {});
        TFrmDiZoduv& f = form("1");
        search = std::make_unique<TCaptura>();
        time = std::make_unique<TFrmHorario>();
        Captura = search.get();
        FrmHorario = time.get();
        EXPECT_TRUE(dm->QryDiZoduv.locate("COD_EMPL;NRO_CONT", {Value(43512876), Value(9)}));
        f.setRecordViewVisible(true);
        f.resize(1200, 800);
        f.show();
        QApplication::setActiveWindow(&f);
        QApplication::processEvents();
        return f;
    }
    void TearDown() override {
        Captura = nullptr;
        FrmHorario = nullptr;
        UiFixture::TearDown();
        search.reset();
        time.reset();
    }
    // Types `text` into `edit` and leaves it by Tab, as the clerk does.
    static void typeAndLeave(widgets::DBEdit* edit, const char* text) {
        edit->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromUtf8(text));
        QTest::keyClick(edit, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // The text a grid shows in the current row's cell of `field`.
    static QString cell(const suite::TTarselDBgrid& grid, const db::DataSet& set,
                        const std::string& field) {
        const auto& model = grid.tableModel();
        for (int c = 0; c < model.columnCount(); ++c)
            if (model.columnAt(c)->fieldName == field)
                return model.data(model.index(set.recNo() - 1, c), Qt::DisplayRole)
                    .toString()
                    .trimmed();
        ADD_FAILURE() << "no column " << field;
        return {};
    }
    static int columnOf(const suite::TTarselDBgrid& grid, const std::string& field) {
        const auto& model = grid.tableModel();
        for (int c = 0; c < model.columnCount(); ++c)
            if (model.columnAt(c)->fieldName == field) return c;
        return -1;
    }
    QString levels(const TFrmDiZoduv& f) const {
        QStringList shown;
        for (const widgets::DBEdit* level : f.DBEcod_niv) shown << level->text().trimmed();
        return shown.join(QLatin1Char('/'));
    }

    std::unique_ptr<TCaptura> search;
    std::unique_ptr<TFrmHorario> time;
};

TEST_F(NamesFollowCodes, CodesTypedInTheRecordViewShowTheirNamesOnLeavingTheField) {
    TFrmDiZoduv& f = shownForm();
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    struct Case {
        widgets::DBEdit* code;
        const char* typed;
        widgets::DBEdit* name;
        const char* nameField;
        const char* shown;
    };
    for (const Case& c :
         {Case{f.DBECodCarg, "DOC03", f.DBEDtfNmbCargo, "DtfNmbCargo", "Docente de medio tiempo"},
          Case{f.DBECodCcos, "20", f.DBEDtfNmbCCosto, "DtfNmbCCosto",
               "Facultad de Ciencias Económicas y Administrativas"}}) {
        typeAndLeave(c.code, c.typed);
        EXPECT_EQ(c.name->text().trimmed(), QString::fromUtf8(c.shown)) << c.typed;
        EXPECT_EQ(cell(*f.DBGFrm, dm->QryDiZoduv, c.nameField), QString::fromUtf8(c.shown));
    }
    EXPECT_EQ(dm->QryDiZoduv.state(), db::DataSetState::Edit);  // nothing saved
    dm->QryDiZoduv.cancel();
    EXPECT_EQ(f.DBEDtfNmbCargo->text().trimmed(), QStringLiteral("Docente de cátedra"));
}

TEST_F(NamesFollowCodes, ATeacherTypedOnANewHeaderFillsNamesAndContract) {
    TFrmDiZoduv& f = shownForm();
    dm->QryDiZoduv.append();
    QApplication::processEvents();
    typeAndLeave(f.DBECodEmpl, "8354123");
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{});
    EXPECT_EQ(f.DBEDtfNmbDocente->text().trimmed(), QStringLiteral("HERNÁN DARÍO"));
    EXPECT_EQ(f.DBEDtfApeDocente->text().trimmed(), QStringLiteral("VÉLEZ ARANGO"));
    EXPECT_EQ(f.DBENroCont->text().trimmed(), QStringLiteral("5"));
    EXPECT_FALSE(f.DBEDtfNmbCargo->text().trimmed().isEmpty());
    EXPECT_EQ(cell(*f.DBGFrm, dm->QryDiZoduv, "DtfApeDocente"), QStringLiteral("VÉLEZ ARANGO"));
    dm->QryDiZoduv.cancel();
}

TEST_F(NamesFollowCodes, ALookupPickShowsTheNameOfTheCodeChosen) {
    TFrmDiZoduv& f = shownForm();
    dm->QryDiZoduv.edit();
    whenModalShown([this](QWidget*) {
        ASSERT_TRUE(search->CdsTmp.locate("COD_CARG", {Value("DOC02")}));
        search->BitBtnAceptar->click();
    });
    f.ZPFBiCargo->Click();
    EXPECT_EQ(dm->QryDiZoduv.fieldValue("COD_CARG").asString().substr(0, 5), "DOC02");
    EXPECT_EQ(f.DBEDtfNmbCargo->text().trimmed(),
              QStringLiteral("Docente de planta tiempo completo"));
    dm->QryDiZoduv.cancel();
}

TEST_F(NamesFollowCodes, GridCellsPickListsAndTheTimeDialogUpdateTheRowAtOnce) {
    TFrmDiZoduv& f = shownForm();
    db::ClientDataSet& lines = dm->QryNmDdhod;
    ASSERT_TRUE(lines.locate("DIA_SEMA", {Value("1")}));  // Monday, 07:00 to 09:00, MAT101

    // A code typed in a cell of the lines grid: the subject's name beside it.
    auto& model = f.DBGNmDdhod->tableModel();
    const int row = lines.recNo() - 1;
    ASSERT_TRUE(model.setData(model.index(row, columnOf(*f.DBGNmDdhod, "COD_ASIG")),
                              QStringLiteral("FIS101"), Qt::EditRole));
    EXPECT_EQ(cell(*f.DBGNmDdhod, lines, "DtfNmbAsignatura"), QStringLiteral("Física mecánica"));

    // A pick-list choice: the day's name.
    const QModelIndex day = model.index(row, columnOf(*f.DBGNmDdhod, "DIA_SEMA"));
    auto* editor =
        qobject_cast<QComboBox*>(f.DBGNmDdhod->itemDelegate()->createEditor(f.DBGNmDdhod, {}, day));
    ASSERT_NE(editor, nullptr);
    editor->setCurrentIndex(editor->findText(QStringLiteral("2 - Martes")));
    f.DBGNmDdhod->itemDelegate()->setModelData(editor, &model, day);
    delete editor;
    EXPECT_EQ(cell(*f.DBGNmDdhod, lines, "DIA_SEMA"), QStringLiteral("Martes"));

    // The time dialog for the day-time end: the day-time intensity.
    whenModalShown([this](QWidget*) {
        time->DateTimePicker1->setTime(QTime(10, 0));
        time->BitBtn1->click();
    });
    f.ZsHHfiDiur->Click();
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{});
    EXPECT_EQ(cell(*f.DBGNmDdhod, lines, "INT_DIUR"), QStringLiteral("3"));
    EXPECT_EQ(lines.state(), db::DataSetState::Edit);
    lines.cancel();

    // A code typed in a cell of the header grid: its name in the grid and the record view.
    f.setRecordViewVisible(false);
    auto& headers = f.DBGFrm->tableModel();
    ASSERT_TRUE(
        headers.setData(headers.index(dm->QryDiZoduv.recNo() - 1, columnOf(*f.DBGFrm, "COD_TNOM")),
                        QStringLiteral("1"), Qt::EditRole));
    EXPECT_EQ(cell(*f.DBGFrm, dm->QryDiZoduv, "DtfNmbClaseNomina"),
              f.DBEDtfNmbClaseNomina->text().trimmed());
    EXPECT_FALSE(f.DBEDtfNmbClaseNomina->text().trimmed().isEmpty());
    dm->QryDiZoduv.cancel();
}

TEST_F(NamesFollowCodes, ANodeChosenOnTheLevelsPageShowsItsLevelsOnceSaved) {
    TFrmDiZoduv& f = shownForm();
    f.PageControl2->setCurrentWidget(f.TbSNiveles);
    QApplication::processEvents();
    EXPECT_EQ(levels(f), QStringLiteral("1/11/111////"));  // as stored
    dm->QryDiZoduv.edit();
    QTreeWidgetItem* item = f.VirtualStringTree1View->itemOf(11005);
    ASSERT_NE(item, nullptr);
    emit f.VirtualStringTree1View->itemDoubleClicked(item, 0);  // the clerk's double click
    EXPECT_EQ(dm->QryDiZoduv.fieldValue("RMT_NIVE").asInteger(), 11005);
    EXPECT_EQ(levels(f), QStringLiteral("1/11/111////"));  // the module derives nothing
    dm->QryDiZoduv.post();
    QApplication::processEvents();
    EXPECT_EQ(levels(f), QStringLiteral("1/11/112////"));  // as the database stored them

    // The level picker: a node one level up; saved, the levels below it are empty.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<suite::LevelDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->view()->tree()->focus(11003);
        dialog->acceptButton()->click();
    });
    f.ZNivel1->Click();
    EXPECT_EQ(dm->QryDiZoduv.fieldValue("RMT_NIVE").asInteger(), 11003);
    dm->QryDiZoduv.post();
    QApplication::processEvents();
    EXPECT_EQ(levels(f), QStringLiteral("1/12/////"));
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{});
}

}  // namespace
}  // namespace zd::module::ui
