// The "Horario Semanal" page and the weekly report on the demo teacher whose two contracts
// clash (company 3, teacher 1045678123, contracts "1" and "2").
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <cstdlib>
#include <filesystem>

#include "module/lines/week_blocks.h"
#include "module/report/week_palette.h"
#include "module/report/weekly_report.h"
#include "module/ui/frm_di_zoduv.h"
#include "module/ui/ui_fixture.h"
#include "module/ui/week_page.h"
#include "module/ui/week_view.h"
#include "platform/report/report_preview.h"
#include "platform/widgets/qt_app.h"
#include "suite/widgets/speed_button.h"
#include "suite/widgets/z_navegador.h"

namespace zd::module::ui {
namespace {

// The employee key that locate matches against COD_EMPL, held as a double so that the search value
// is a floating one.
constexpr double kPaula = 1045678123;

// Adds to the fixture the steps that bring the form to its weekly page. The helpers read mainForm,
// which exists only once form() has run, so each test calls paulasWeek() before anything else.
class WeekPageTest : public test::UiFixture {
protected:
    // Creates the form for company 3 and puts the header cursor on contract "1", which makes that
    // contract the current one and contract "2" the other. The fixture owns the returned form; the
    // reference holds until the next form() call or TearDown.
    TFrmDiZoduv& paulasWeek() {
        TFrmDiZoduv& f = form("3");
        // EXPECT rather than ASSERT, because the fatal form returns without a value and does not
        // compile in a function that returns a reference.
        EXPECT_TRUE(dm->QryDiZoduv.locate("COD_EMPL;NRO_CONT", {kPaula, "1"}));
        f.setRecordViewVisible(true);
        f.resize(1280, 800);
        f.show();
        f.PageControl2->setCurrentWidget(f.TbsHorarioSemanal);
        // Showing, resizing and changing page leave events in the queue. They are handled here so
        // that block rectangles and clicks in the tests meet the final layout.
        QApplication::processEvents();
        return f;
    }
    WeekView& view() { return *mainForm->TbsHorarioSemanal->GrdHorarioSemanal; }
    // Index of the first block of that day in picture order, or -1 when there is none. It is the
    // same index blockRect takes. Days count from Monday as 1. A -1 cast to std::size_t becomes a
    // huge index, hence the ASSERT_GE in the tests before a result is used to index.
    int blockOf(int day, bool currentContract) {
        const auto& blocks = view().picture().blocks;
        for (std::size_t i = 0; i < blocks.size(); ++i)
            if (blocks[i].line.day == day && blocks[i].currentContract == currentContract)
                return static_cast<int>(i);
        return -1;
    }
    // Under ZD_SCREENSHOTS=<folder> the form is saved there as <name>.png to be looked at.
    void screenshot(const char* name) {
        if (const char* folder = std::getenv("ZD_SCREENSHOTS"))
            mainForm->grab().save(QString::fromUtf8(folder) + "/" + name + ".png");
    }
};

TEST_F(WeekPageTest, ThePageShowsTheWeekAndTheOtherContractsWhenAsked) {
    TFrmDiZoduv& f = paulasWeek();
    EXPECT_EQ(f.TbsHorarioSemanal->objectName(), "TbsHorarioSemanal");
    EXPECT_EQ(f.PageControl2->tabText(f.PageControl2->indexOf(f.TbsHorarioSemanal)),
              "Horario &Semanal");
    EXPECT_EQ(view().objectName(), "GrdHorarioSemanal");
    QCheckBox& all = *f.TbsHorarioSemanal->ChkTodosContratos;
    EXPECT_EQ(all.objectName(), "ChkTodosContratos");
    EXPECT_EQ(all.text(), "Todos los contratos");

    ASSERT_EQ(view().picture().blocks.size(), 3u);  // contract "1" only
    const int tuesday = blockOf(2, true);
    ASSERT_GE(tuesday, 0);
    // The other contract's blocks are not in the picture yet and the three shown lie on different
    // days, so the mark proves that clashes are found against lines that are not drawn.
    EXPECT_TRUE(view().picture().blocks[static_cast<std::size_t>(tuesday)].clash);
    screenshot("semana_contrato");

    // The picture is read straight after this call with no event processing between, so the check
    // box has to rebuild it at once. Three blocks of the current contract plus three of others
    // make six.
    all.setChecked(true);
    ASSERT_EQ(view().picture().blocks.size(), 6u);
    const int theirs = blockOf(2, false);
    ASSERT_GE(theirs, 0);
    // The two Tuesday blocks share the column side by side, within the view.
    const QRectF mine = view().blockRect(static_cast<std::size_t>(blockOf(2, true)));
    const QRectF other = view().blockRect(static_cast<std::size_t>(theirs));
    // The current contract takes the left part of the column. The extra 1 tolerates an overlap of
    // less than one pixel from fractional widths.
    EXPECT_LT(mine.right(), other.left() + 1);
    // toAlignedRect rounds outwards to whole pixels, so a block that sticks out by a fraction
    // fails too.
    EXPECT_TRUE(view().rect().contains(other.toAlignedRect()));
    EXPECT_GT(mine.height(), 40);  // two hours, readable at 1280 × 800
    screenshot("semana_todos");
}

TEST_F(WeekPageTest, AClickSelectsTheLineAndThePictureFollowsItsEdit) {
    TFrmDiZoduv& f = paulasWeek();
    db::ClientDataSet& lines = dm->QryNmDdhod;
    // Needed for the Friday click further down, which aims at a block that belongs to another
    // contract.
    f.TbsHorarioSemanal->ChkTodosContratos->setChecked(true);
    const int thursday = blockOf(4, true);
    ASSERT_GE(thursday, 0);
    // Copied before the click, since selecting a line may rebuild the picture. Block rows count
    // from 0 and recNo() from 1, hence the row + 1 in the checks.
    const int row = view().picture().blocks[static_cast<std::size_t>(thursday)].line.row;
    QTest::mouseClick(&view(), Qt::LeftButton, {},
                      view().blockRect(static_cast<std::size_t>(thursday)).center().toPoint());
    EXPECT_EQ(lines.recNo(), row + 1);
    EXPECT_EQ(lines.fieldValue("DIA_SEMA").asString(), "4");

    // Another contract's block selects nothing.
    QTest::mouseClick(
        &view(), Qt::LeftButton, {},
        view().blockRect(static_cast<std::size_t>(blockOf(5, false))).center().toPoint());
    EXPECT_EQ(lines.recNo(), row + 1);

    // The edit is never posted: the picture has to follow the value while it is still in the edit
    // buffer. Events are processed before looking, which lets a deferred refresh happen.
    lines.edit();
    lines.setFieldValue("HFI_DIUR", DateTime::fromTime(12, 0, 0));
    QApplication::processEvents();
    // The block is looked up again, because an index or reference taken before the edit may not
    // fit the rebuilt picture.
    const auto& moved = view().picture().blocks[static_cast<std::size_t>(blockOf(4, true))];
    // Spans count seconds from midnight, so 12:00 is 12 * 3600 = 43200.
    EXPECT_EQ(moved.span.end, 12 * 3600);
    // Drops the change so that the double-click moves away from a line with nothing pending.
    lines.cancel();

    QTest::mouseDClick(
        &view(), Qt::LeftButton, {},
        view().blockRect(static_cast<std::size_t>(blockOf(1, true))).center().toPoint());
    EXPECT_EQ(f.PageControl2->currentWidget(), f.TabSheet3);  // the lines grid, on that line
    EXPECT_EQ(lines.fieldValue("DIA_SEMA").asString(), "1");
}

TEST_F(WeekPageTest, NoToTheClashQuestionKeepsTheEditFromTheNavigatorWithoutAnErrorBox) {
    TFrmDiZoduv& f = paulasWeek();
    db::ClientDataSet& lines = dm->QryNmDdhod;
    ASSERT_TRUE(lines.locate("DIA_SEMA", {"2"}));  // 08:00-10:00 against contract 2's 09:00-11:00
    lines.edit();
    lines.setFieldValue("COD_GRUP", "G9");
    // Only dialogs raised by the Post itself may count below, not those from opening the form.
    dialogs.shown.clear();
    f.ZNNmDdhod->click(widgets::Navigator::Button::Post);  // the scripted answer is No

    ASSERT_EQ(dialogs.shown.size(), 1u);  // the question, and no error box
    // rfind from position 0 equals 0 only when the text starts with the phrase, so the rest of the
    // question may vary.
    EXPECT_EQ(dialogs.shown[0].rfind("confirm: Esta línea se cruza con otra línea", 0), 0u);
    EXPECT_EQ(lines.state(), db::DataSetState::Edit);
    // Compares the first two characters only, so padding after the code does not matter.
    EXPECT_EQ(lines.fieldValue("COD_GRUP").asString().substr(0, 2), "G9");
}

TEST_F(WeekPageTest, TheWeeklyReportPrintsOneLandscapePagePerHeaderWithTheClash) {
    TFrmDiZoduv& f = paulasWeek();
    const int headers = dm->QryDiZoduv.recordCount();
    // Preparing the report visits every header, so the place is kept here to check that the user's
    // cursor comes back.
    const db::Bookmark current = dm->QryDiZoduv.bookmark();
    const report::PreparedReport prepared = prepareWeeklyReport(*dm, true);
    ASSERT_EQ(static_cast<int>(prepared.pages.size()), headers);
    EXPECT_GT(prepared.page.widthMm, prepared.page.heightMm);
    EXPECT_EQ(dm->QryDiZoduv.bookmark().serial, current.serial);  // back on Paula's header

    int clashes = 0;
    bool named = false;
    for (const report::PreparedPage& page : prepared.pages) {
        for (const report::PreparedItem& item : page.items) {
            if (item.text.rfind("¡Cruce!", 0) == 0) {
                ++clashes;
                EXPECT_EQ(item.frameRgb, palette::kClashOutline);
            }
            named = named || item.text.find("Horario Semanal") != std::string::npos;
        }
    }
    EXPECT_TRUE(named);
    // Both Paula's headers print their Tuesday blocks of both contracts as a clash.
    EXPECT_EQ(clashes, 4);

    // The process id keeps test runs that share the temporary folder from overwriting each other's
    // file.
    const std::filesystem::path pdf =
        std::filesystem::temp_directory_path() / ("zd_semana_" + std::to_string(getpid()) + ".pdf");
    renderWeeklyReportPdf(*dm, true, pdf.string());
    // A floor that only rules out an empty or cut-off file; the content is checked on the prepared
    // pages above.
    EXPECT_GT(std::filesystem::file_size(pdf), 1000u);
    if (const char* folder = std::getenv("ZD_SCREENSHOTS"))
        std::filesystem::copy_file(pdf, std::filesystem::path(folder) / "semana.pdf",
                                   std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(pdf);

    // Both commands open it in the preview (print and PDF export from there).
    EXPECT_EQ(f.spbHorarioSemanal->objectName(), "spbHorarioSemanal");
    // The button and the menu entry share only QObject as a base here, so each is cast back below
    // and exactly one of the two casts succeeds.
    for (QObject* command :
         std::initializer_list<QObject*>{f.spbHorarioSemanal, f.HorarioSemanal1}) {
        int pages = 0;
        // Set before the click, because the preview is modal and has to be inspected while it is
        // open. If another kind of window appears, pages stays 0 and the check fails.
        zd::testing::whenModalShown([&](QWidget* modal) {
            if (auto* preview = dynamic_cast<report::ReportPreview*>(modal))
                pages = preview->pageCount();
        });
        if (auto* button = qobject_cast<suite::TSpeedButton*>(command)) button->Click();
        if (auto* entry = qobject_cast<suite::TMenuItem*>(command)) entry->Click();
        EXPECT_EQ(pages, headers) << command->objectName().toStdString();
    }
}

}  // namespace
}  // namespace zd::module::ui
