// The week page's "Sugerir horario" and "Exportar a calendario", driven by keyboard through
// the real form on the demo teacher with two contracts (company 3, teacher 1045678123).
#include <gtest/gtest.h>

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "module/ui/frm_di_zoduv.h"
#include "module/ui/frm_sugerir_horario.h"
#include "module/ui/ui_fixture.h"
#include "module/ui/week_page.h"
#include "module/ui/week_tools.h"
#include "platform/widgets/qt_app.h"
#include "suite/widgets/speed_button.h"
#include "suite/widgets/tarsel_dbgrid.h"

namespace zd::module::ui {
namespace {

constexpr double kPaula = 1045678123;

class WeekToolsTest : public test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // The working hours a test changed are the sandbox's; each test starts at 06-22.
        QSettings(QStringLiteral("horario-docentes"), QStringLiteral("jornada")).clear();
    }
    // Paula's contract "1": ANA101 Tuesday and Thursday 08:00-10:00, BIO101 Monday
    // 18:00-20:00; her contract "2" teaches Tuesday 09:00-11:00 among others.
    TFrmDiZoduv& paulasLines() {
        TFrmDiZoduv& f = form("3");
        EXPECT_TRUE(dm->QryDiZoduv.locate("COD_EMPL;NRO_CONT", {kPaula, "1"}));
        f.setRecordViewVisible(true);
        f.resize(1280, 800);
        f.show();
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        f.DBGNmDdhod->setFocus();
        return f;
    }
    // Under ZD_SCREENSHOTS=<folder> the widget is saved there as <name>.png to be looked at.
    static void screenshot(QWidget& widget, const char* name) {
        if (const char* folder = std::getenv("ZD_SCREENSHOTS"))
            widget.grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
    }
    std::vector<std::string> rows(const TFrmSugerirHorario& dialog, int count) {
        std::vector<std::string> texts;
        for (int row = 0; row < count && row < dialog.GrdHorariosLibres->rowCount(); ++row)
            texts.push_back(dialog.GrdHorariosLibres->item(row, 0)->text().toStdString() + " " +
                            dialog.GrdHorariosLibres->item(row, 1)->text().toStdString());
        return texts;
    }
};

TEST_F(WeekToolsTest, TheCommandsSitBesideTheWeekPagesControlsAndInTheFileMenu) {
    TFrmDiZoduv& f = paulasLines();
    WeekTools& tools = *f.weekTools;
    EXPECT_EQ(tools.spbSugerirHorario->objectName(), "spbSugerirHorario");
    EXPECT_EQ(tools.spbSugerirHorario->text(), "Sugerir horario");
    EXPECT_EQ(tools.spbExportarCalendario->objectName(), "spbExportarCalendario");
    EXPECT_EQ(tools.spbExportarCalendario->text(), "Exportar a calendario");
    EXPECT_EQ(tools.spbSugerirHorario->parentWidget(), f.TbsHorarioSemanal);
    const int check =
        f.TbsHorarioSemanal->controls->indexOf(f.TbsHorarioSemanal->ChkTodosContratos);
    EXPECT_GT(f.TbsHorarioSemanal->controls->indexOf(tools.spbSugerirHorario), check);
    EXPECT_NE(tools.spbSugerirHorario->focusPolicy() & Qt::TabFocus, 0);
    EXPECT_EQ(tools.SugerirHorario1->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_H));

    QMenu* file = nullptr;
    for (QObject* holder : tools.SugerirHorario1->associatedObjects())
        if (auto* menu = qobject_cast<QMenu*>(holder)) file = menu;
    ASSERT_TRUE(file);
    const QList<QAction*> entries = file->actions();
    const qsizetype weekly = entries.indexOf(f.HorarioSemanal1);
    ASSERT_GE(weekly, 0);
    EXPECT_EQ(entries.value(weekly + 1), tools.SugerirHorario1);
    EXPECT_EQ(entries.value(weekly + 2), tools.ExportarCalendario1);
}

TEST_F(WeekToolsTest, CtrlHOnANewLineListsTheFreeSlotsAndEnterFillsTheLine) {
    TFrmDiZoduv& f = paulasLines();
    db::ClientDataSet& lines = dm->QryNmDdhod;
    lines.append();
    lines.setFieldValue("COD_ASIG", "ANA101");
    lines.setFieldValue("HOR_CONT", 2);

    std::vector<std::string> listed;
    std::string impact, summary;
    int hoursOffered = 0;
    zd::testing::whenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<TFrmSugerirHorario*>(modal);
        ASSERT_TRUE(dialog);
        screenshot(*dialog, "sugerir_horario");
        hoursOffered = dialog->SpnHoras->value();
        listed = rows(*dialog, 3);
        summary = dialog->LblResumen->text().toStdString();
        QTest::keyClick(dialog->GrdHorariosLibres, Qt::Key_Down);
        impact = dialog->LblImpactoSugerido->text().toStdString();
        QTest::keyClick(dialog->GrdHorariosLibres, Qt::Key_Return);
    });
    QTest::keyClick(f.DBGNmDdhod, Qt::Key_H, Qt::ControlModifier);

    EXPECT_EQ(hoursOffered, 2);  // the contracted hours of a line without hours yet
    // The subject's Tuesday first: 06:00-08:00, then after contract 2's class ends at 11:00.
    EXPECT_EQ(listed, (std::vector<std::string>{"Martes 06:00 a 08:00", "Martes 11:00 a 13:00",
                                                "Martes 12:00 a 14:00"}));
    EXPECT_NE(summary.find(" horario(s) libre(s) de 2 hora(s) entre las 06:00 y las 22:00."),
              std::string::npos)
        << summary;
    EXPECT_EQ(impact.rfind("Martes de 11:00 a 13:00: Horas semanales ", 0), 0u) << impact;

    EXPECT_EQ(lines.state(), db::DataSetState::Insert);
    EXPECT_EQ(lines.fieldValue("DIA_SEMA").asString(), "2");
    EXPECT_EQ(lines.fieldValue("HIN_DIUR").asDateTime(), DateTime::fromTime(11, 0, 0));
    EXPECT_EQ(lines.fieldValue("HFI_DIUR").asDateTime(), DateTime::fromTime(13, 0, 0));
    EXPECT_EQ(lines.fieldValue("INT_DIUR").asInteger(), 2);
    EXPECT_EQ(f.PageControl2->currentWidget(), f.TabSheet3);  // where the line is saved
}

TEST_F(WeekToolsTest, TheListFollowsTheHoursAndEscapeLeavesTheLineAsItWas) {
    TFrmDiZoduv& f = paulasLines();
    f.PageControl2->setCurrentWidget(f.TbsHorarioSemanal);
    db::ClientDataSet& lines = dm->QryNmDdhod;
    ASSERT_TRUE(lines.locate("DIA_SEMA", {"1"}));  // BIO101, Monday 18:00-20:00

    std::string note, fourHours, lateDay;
    zd::testing::whenModalShown([&](QWidget* modal) {
        auto* dialog = qobject_cast<TFrmSugerirHorario*>(modal);
        ASSERT_TRUE(dialog);
        note = dialog->LblNota->text().toStdString();
        dialog->SpnHoras->setValue(4);
        fourHours = rows(*dialog, 1).front();
        dialog->SpnJornadaHasta->setValue(18);
        lateDay = dialog->LblResumen->text().toStdString();
        QTest::keyClick(dialog->GrdHorariosLibres, Qt::Key_Escape);
    });
    f.weekTools->spbSugerirHorario->Click();

    EXPECT_NE(note.find("horas nocturnas"), std::string::npos);  // it keeps its night range
    EXPECT_EQ(fourHours, "Lunes 15:00 a 19:00");                 // the earliest with a night hour
    EXPECT_EQ(lateDay, "No hay horarios libres de 4 hora(s) entre las 06:00 y las 18:00.");
    EXPECT_EQ(lines.state(), db::DataSetState::Browse);
    EXPECT_EQ(lines.fieldValue("HIN_NOCT").asDateTime(), DateTime::fromTime(18, 0, 0));
    EXPECT_EQ(f.PageControl2->currentWidget(), f.TbsHorarioSemanal);
}

TEST_F(WeekToolsTest, TheCalendarIsWrittenOnlyFromStoredLines) {
    TFrmDiZoduv& f = paulasLines();
    WeekTools& tools = *f.weekTools;
    const std::filesystem::path file = std::filesystem::temp_directory_path() /
                                       ("zd_horario_" + std::to_string(getpid()) + ".ics");
    QString offered;
    tools.chooseFile = [&](const QString& suggested) {
        offered = suggested;
        return QString::fromStdString(file.string());
    };
    tools.timeZone = [] { return QStringLiteral("America/Bogota"); };

    dm->QryNmDdhod.edit();
    dialogs.shown.clear();
    tools.ExportarCalendario1->Click();
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].rfind("error: Guarde o cancele los cambios del horario", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(file));
    dm->QryNmDdhod.cancel();

    // Cancelar on the scope question: no file is asked for, none written.
    dialogs.shown.clear();
    dialogs.choices = {suite::Dialogs::Choice::Cancel};
    tools.spbExportarCalendario->Click();
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{
                                 "choose: ¿Exportar las líneas de todos los contratos activos "
                                 "del docente? (No: solo el horario actual)"});
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_FALSE(std::filesystem::exists(file));

    dialogs.shown.clear();
    dialogs.answers = {false};  // only the current header
    tools.spbExportarCalendario->Click();
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::filesystem::remove(file);
    const std::string ics = text.str();
    int events = 0;
    for (std::size_t at = ics.find("BEGIN:VEVENT"); at != std::string::npos;
         at = ics.find("BEGIN:VEVENT", at + 1))
        ++events;
    EXPECT_EQ(events, 3);
    EXPECT_NE(ics.find("X-LIC-LOCATION:America/Bogota"), std::string::npos);
    EXPECT_EQ(offered, "horario-1045678123.ics");
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1],
              "information: Se exportaron 3 evento(s) semanales a '" + file.string() + "'.");
}

TEST_F(WeekToolsTest, NoSuggestionWhereTheLinesAreNotEditedInTheForm) {
    TFrmDiZoduv& f = form("2");  // the customer whose lines grid is read-only
    ASSERT_TRUE(f.DBGNmDdhod->isReadOnly());
    dialogs.shown.clear();
    f.weekTools->SugerirHorario1->Click();
    EXPECT_EQ(dialogs.shown, std::vector<std::string>{"error: Las líneas de esta empresa no se "
                                                      "modifican en este formulario."});
    EXPECT_FALSE(dm->QryNmDdhod.isEditing());
}

}  // namespace
}  // namespace zd::module::ui
