/*
 * Prepares the schedule report on the fixture's two headers and checks the bands and texts of the
 * prepared pages, the PDF written from them, and the commands that preview, print or set up the
 * printer. Text checks flatten the pages in print order and look for the value right behind its
 * label. Preparing must leave the user's header and lines where openHeader put them, even after a
 * cancel, and must refuse while that header is being edited. The report printer is shared, so a
 * test that redirects it to a file sets it back before it ends.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <QDate>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QWidget>

#include "module/report/report_commands.h"
#include "module/report/report_progress.h"
#include "module/report/schedule_report.h"
#include "platform/core/format_settings.h"
#include "platform/core/text.h"
#include "platform/report/report_painter.h"
#include "platform/report/report_preview.h"
#include "platform/widgets/qt_app.h"
#include "report_fixture.h"
#include "support/program_run.h"
#include "zd_version.h"

namespace zd::test {
namespace {

using Strings = std::vector<std::string>;

// The text printed right after each occurrence of `label`.
Strings textsAfter(const Strings& texts, const std::string& label) {
    // Comparing i + 1 with the size skips a label printed last, which has nothing after it, and
    // also holds for an empty list, where size() - 1 would wrap around. Whatever comes next is
    // returned, even another label.
    Strings following;
    for (std::size_t i = 0; i + 1 < texts.size(); ++i)
        if (texts[i] == label) following.push_back(texts[i + 1]);
    return following;
}

// A file that cannot be opened gives an empty string, not an error, so a PDF that was never
// written shows up as a missing "%PDF-" at the start.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class ScheduleReport : public ReportTest {
protected:
    // Tests that write no PDF pass here too: remove returns false, without throwing, for a file
    // that does not exist.
    void TearDown() override {
        std::filesystem::remove(pdf);
        ReportTest::TearDown();
    }
    // The process id keeps test programs running at the same time from writing or removing each
    // other's file.
    std::filesystem::path pdf = std::filesystem::temp_directory_path() /
                                ("zd_horario_" + std::to_string(::getpid()) + ".pdf");
};

TEST_F(ScheduleReport, EachHeaderPrintsItsBlockThenItsLinesInTheirLayout) {
    openHeader(kNoLines);  // the walk starts from the first header anyway
    const report::PreparedReport prepared = module::prepareScheduleReport(*dm);
    // The first header: FIS101 has a subgroup (academic), MAT101 none (short). The second
    // has no lines: its block and one empty short band.
    EXPECT_EQ(prepared.printedBands,
              (Strings{"PageHeader1", "MasterData1", "DetailData2", "DetailData1", "MasterData1",
                       "DetailData1", "ReportSummary1", "PageFooter1"}));
    const Strings texts = printedTexts(prepared);
    EXPECT_EQ(textsAfter(texts, "Nombres"),
              (Strings{"JORGE ENRIQUE PARRA DÍAZ", "ROSA ELENA CASTRO MEJÍA"}));
    // IND_ACTI "A" prints as "Activo"; the second header's "X" has no name and prints empty.
    EXPECT_EQ(textsAfter(texts, "Ind. Actividad"), (Strings{"Activo", ""}));
    // In print order: FIS101 with day code "9" has no day name, MAT101 with "1" is Monday, and the
    // last is the empty band of the header without lines.
    EXPECT_EQ(textsAfter(texts, "Día Semana"), (Strings{"", "Lunes", ""}));
    // One entry only, because the short band has no subgroup label at all.
    EXPECT_EQ(textsAfter(texts, "SubGrupo"), (Strings{"01"}));
    // The total counts headers, not lines: two here, and 250 when there are 250 headers with still
    // only two lines.
    EXPECT_EQ(textsAfter(texts, "Número de Registros de Detalle:"), (Strings{"2"}));
    EXPECT_TRUE(dm->QryDiZoduv.active());
    EXPECT_TRUE(dm->QryNmDdhod.active());
}

TEST_F(ScheduleReport, TheHeaderTheUserWasOnIsCurrentAgainWithItsLines) {
    openHeader(kNoLines);
    module::prepareScheduleReport(*dm);
    EXPECT_EQ(dm->QryDiZoduv.fieldValue("COD_EMPL"), Value(kNoLines));
    // Checking the lines matters as well as the header: left on kAcademic, the set would hold two
    // rows.
    EXPECT_TRUE(dm->QryNmDdhod.isEmpty());
}

TEST_F(ScheduleReport, AScheduleBeingEditedIsNotWalkedOver) {
    openHeader(kNoLines);
    dm->QryDiZoduv.edit();
    dm->QryDiZoduv.setFieldValue("HOR_SEMA", 9);
    // The refusal neither posts nor cancels the edit: the set goes on editing with the 9 just
    // entered, while the table still holds the fixture's 0.
    EXPECT_EQ(refusal([&] { module::prepareScheduleReport(*dm); }),
              "Guarde o cancele los cambios del horario antes de imprimir el informe.");
    EXPECT_TRUE(dm->QryDiZoduv.isEditing());
    EXPECT_EQ(dm->QryDiZoduv.fieldValue("HOR_SEMA"), Value(9));
    EXPECT_EQ(scalar("SELECT HOR_SEMA FROM NM_DHODO WHERE COD_EMPL = " + sqlNumber(kNoLines)),
              Value(0));
}

TEST_F(ScheduleReport, PeriodOfAHeaderShowsOnlyWhenItsFirstLineHasNoSubgroup) {
    openHeader(kAcademic);
    const Strings texts = printedTexts(module::prepareScheduleReport(*dm));
    // Master blocks: the first header's first line has a subgroup, so its period is hidden;
    // the header without lines shows "2". The academic band prints the line's own (empty) period.
    EXPECT_EQ(textsAfter(texts, "Período Académico"), (Strings{"Fecha Vencimiento", "", "2"}));
}

TEST_F(ScheduleReport, TheBasicSalaryPrintsAsCurrency) {
    openHeader(kAcademic);
    const Strings texts = printedTexts(module::prepareScheduleReport(*dm));
    // Compared with formatCurrency itself, so the check follows the program's currency format.
    // front() is the first header's salary; the second header has 0.
    EXPECT_EQ(textsAfter(texts, "Sueldo Básico").front(), formatCurrency(1250000.5));
}

TEST_F(ScheduleReport, TheCompanyLogoPrintsAtTheLeftOfThePageHeader) {
    openHeader(kAcademic);
    const report::PreparedReport prepared = module::prepareScheduleReport(*dm);
    const auto& items = prepared.pages.at(0).items;
    const auto picture =
        std::find_if(items.begin(), items.end(), [](const report::PreparedItem& item) {
            return item.kind == report::PreparedItem::Kind::Picture;
        });
    ASSERT_NE(picture, items.end());
    ASSERT_TRUE(picture->image);
    // The picture that went in through BMP_REPO reaches the page byte for byte; scaling happens
    // only when the page is painted.
    EXPECT_EQ(*picture->image, logo);
    EXPECT_DOUBLE_EQ(picture->rect.left, 10);
    EXPECT_DOUBLE_EQ(picture->rect.width, 40);
    // Scaled to fit 40 × 25 mm and centred: the logo's red shows at the middle of that box.
    const QImage page = report::pageImage(prepared, 0, 96);
    // Millimetres become pixels as mm / 25.4 × 96. The middle of the box is 10 + 40 / 2 = 30 mm
    // across, pixel 113, and 22.5 mm down, pixel 85.
    const QColor centre = page.pixelColor(qRound(30 / 25.4 * 96), qRound(22.5 / 25.4 * 96));
    // The logo was made with red 200 and green 30; the wide bounds leave room for colours blended
    // by the scaling.
    EXPECT_GT(centre.red(), 150);
    EXPECT_LT(centre.green(), 100);
}

TEST_F(ScheduleReport, ALongCompanyNameGrowsThePageHeaderBelowIt) {
    // Takes the first text of page one that starts with the prefix, since a number or a clock time
    // follows "NIT: " and "Hora: ". A text that is not found gives -1, above anything on the page.
    const auto topOf = [](const report::PreparedReport& prepared, const std::string& prefix) {
        for (const report::PreparedItem& item : prepared.pages.at(0).items)
            if (item.text.rfind(prefix, 0) == 0) return item.rect.top;
        return -1.0;
    };
    openHeader(kAcademic);
    const report::PreparedReport usual = module::prepareScheduleReport(*dm);
    CdsGnEmpre.edit();
    CdsGnEmpre.setFieldValue(
        "NOM_EMPR", "Corporación Universitaria de Estudios Superiores y Tecnológicos del Valle");
    CdsGnEmpre.post();
    // The same data module is prepared a second time, so the two reports differ only in the
    // company name, which is read again on each preparing.
    const report::PreparedReport grown = module::prepareScheduleReport(*dm);
    EXPECT_GT(topOf(grown, "NIT: "), topOf(usual, "NIT: "));
    EXPECT_GT(topOf(grown, "Identificación"), topOf(usual, "Identificación"));
    EXPECT_EQ(topOf(grown, "Hora: "), topOf(usual, "Hora: "));  // the right column stays
}

TEST_F(ScheduleReport, PdfIsARealDocumentWithOnePage) {
    openHeader(kAcademic);
    module::renderScheduleReportPdf(*dm, pdf.string());
    const std::string bytes = fileBytes(pdf);
    ASSERT_EQ(bytes.rfind("%PDF-", 0), 0u);
    EXPECT_NE(bytes.find("%%EOF"), std::string::npos);
    std::size_t pages = 0;
    // "/Type /Page" is also the start of "/Type /Pages", the node that groups the pages, so each
    // hit is compared over 12 characters and those nodes are not counted.
    for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos;
         at = bytes.find("/Type /Page", at + 1))
        if (bytes.compare(at, 12, "/Type /Pages") != 0) ++pages;
    EXPECT_EQ(pages, 1u);
}

// The PDF files itself: what a document manager reads of it (pdfinfo) is the company's title,
// the user, the subject, the keywords and the program with its version; it is PDF/A-1b
// with its fonts embedded (pdffonts).
TEST_F(ScheduleReport, PdfSaysWhatItIsWhoMadeItAndWithWhat) {
    openHeader(kAcademic);
    module::renderScheduleReportPdf(*dm, pdf.string());
    // The path is quoted for the shell, and UTF-8 output lets the accents and the dash of the
    // title match the expected texts.
    const test::ProgramRun info = test::runCommand("pdfinfo -enc UTF-8 '" + pdf.string() + "'");
    ASSERT_EQ(info.exitCode, 0) << "pdfinfo (poppler-utils, scripts/install-deps.sh): "
                                << info.output;
    // Finds the line that starts with the key and a colon and trims the padding after it, so
    // "Pages:" followed by blanks and 1 gives "1". A key that is not listed gives "(falta)", which
    // then shows in the failure message.
    const auto entry = [&](const std::string& key) {
        std::istringstream lines(info.output);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(key + ":", 0) == 0) return trim(line.substr(key.size() + 1));
        return std::string("(falta)");
    };
    EXPECT_EQ(entry("Title"), "Horario de Docentes – Colegio Mayor de Santa Lucía");
    EXPECT_EQ(entry("Author"), "PRUEBA");
    EXPECT_EQ(entry("Subject"), "Definición de Horario de Docentes");
    EXPECT_EQ(entry("Creator"), "Horario de Docentes " ZD_VERSION);
    EXPECT_EQ(entry("Keywords"),
              "horario de docentes, nómina, docentes, Colegio Mayor de Santa Lucía, NIT 860012345");
    EXPECT_EQ(entry("Pages"), "1");
    // PDF/A-1 keeps its metadata uncompressed, so the mark can be searched for in the raw bytes.
    EXPECT_NE(fileBytes(pdf).find("<pdfaid:part>1</pdfaid:part>"), std::string::npos);

    const test::ProgramRun fonts = test::runCommand("pdffonts '" + pdf.string() + "'");
    ASSERT_EQ(fonts.exitCode, 0) << fonts.output;
    std::istringstream rows(fonts.output);
    int listed = 0;
    // The two heading rows of pdffonts name no TrueType font and fall through.
    for (std::string row; std::getline(rows, row);)
        if (row.find("TrueType") != std::string::npos) {
            ++listed;
            EXPECT_NE(row.find(" yes "), std::string::npos) << "not embedded: " << row;
        }
    // Without a single TrueType row the loop would have checked nothing and still passed.
    EXPECT_GT(listed, 0);
}

TEST_F(ScheduleReport, PrintGoesToTheSetUpPrinterWithoutADialog) {
    openHeader(kAcademic);
    // This is the printer the Print command uses, so redirecting it to a file lets the command run
    // on a machine with no printer. The settings outlive the test unless they are undone.
    QPrinter& printer = module::reportPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf.string()));
    module::runReportCommand(*module::reportCommandOf("spbReporte"), *dm, nullptr);
    printer.setOutputFileName(QString());
    printer.setOutputFormat(QPrinter::NativeFormat);  // back to the default printer
    EXPECT_EQ(fileBytes(pdf).rfind("%PDF-", 0), 0u);
}

TEST_F(ScheduleReport, PrintWithoutADefaultPrinterIsASpanishError) {
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this machine has a default printer";
    openHeader(kAcademic);
    // An output file left on the shared printer would give the job somewhere to go, and the
    // missing printer would not be noticed.
    module::reportPrinter().setOutputFileName(QString());
    EXPECT_EQ(
        refusal([&] { module::runReportCommand(module::ReportCommand::Print, *dm, nullptr); }),
        "No hay una impresora predeterminada para imprimir el informe.");
}

TEST_F(ScheduleReport, PreviewShowsThePreparedPagesOverTheMainForm) {
    openHeader(kAcademic);
    QWidget mainForm;
    // Starting at -1 tells a preview that never appeared from one without pages.
    int pages = -1;
    QWidget* parent = nullptr;
    // The handler has to be registered before the command runs, because the modal preview holds
    // the command until accept() closes it.
    zd::testing::whenModalShown([&](QWidget* shown) {
        auto* preview = qobject_cast<report::ReportPreview*>(shown);
        ASSERT_NE(preview, nullptr);
        pages = preview->pageCount();
        parent = preview->parentWidget();
        preview->accept();
    });
    module::runReportCommand(*module::reportCommandOf("Imprimir3"), *dm, &mainForm);
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(parent, &mainForm);
}

TEST_F(ScheduleReport, PageSetupOpensThePrinterSetupOverTheMainForm) {
    QWidget mainForm;
    QString shownClass, shownName;
    QWidget* parent = nullptr;
    zd::testing::whenModalShown([&](QWidget* shown) {
        // Class and object name are copied as text, because the dialog may be gone when they are
        // compared after the command.
        shownClass = shown->metaObject()->className();
        shownName = shown->objectName();
        parent = shown->parentWidget();
    });
    module::runReportCommand(*module::reportCommandOf("PrepararPgina1"), *dm, &mainForm);
    EXPECT_EQ(shownClass, "QPrintDialog");  // the printer and its properties, not the paper
    EXPECT_EQ(shownName, "PrinterSetupDialog1");
    EXPECT_EQ(parent, &mainForm);
}

TEST_F(ScheduleReport, TheSetUpPrinterStartsOnLetterWithTenMillimetreMargins) {
    const QPageLayout layout = module::reportPrinter().pageLayout();
    EXPECT_EQ(layout.pageSize().id(), QPageSize::Letter);
    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    EXPECT_NEAR(margins.left(), 10, 0.1);
    EXPECT_NEAR(margins.top(), 10, 0.1);
}

TEST_F(ScheduleReport, ManyHeadersShowAProgressThatCancelsThePreparing) {
    openHeader(kAcademic);
    QWidget mainForm;
    {
        module::ReportProgress shortReport(dm->QryDiZoduv, &mainForm);
        EXPECT_EQ(shortReport.dialog(), nullptr);  // two headers: no dialog
        EXPECT_NO_THROW(shortReport.pageFinished(1, 1));
    }
    // The last argument lowers the number of headers from which a dialog appears, so the fixture's
    // two are enough to get one.
    module::ReportProgress progress(dm->QryDiZoduv, &mainForm, 1);
    ASSERT_NE(progress.dialog(), nullptr);
    EXPECT_TRUE(progress.dialog()->isVisible());
    EXPECT_EQ(progress.dialog()->maximum(), dm->QryDiZoduv.recordCount());
    EXPECT_EQ(progress.dialog()->parentWidget(), &mainForm);
    progress.pageFinished(1, 1);
    EXPECT_EQ(progress.dialog()->value(), 1);
    progress.dialog()->cancel();
    // Cancelling the dialog throws nothing by itself; the exception comes from the next
    // pageFinished, which runs inside the preparing and so can stop it.
    EXPECT_THROW(progress.pageFinished(2, 2), module::ReportCancelled);

    // A report cancelled while it is prepared leaves the header the user was on.
    const int current = dm->QryDiZoduv.recNo();
    // The progress is still cancelled from above, so the first page handed to the callback throws,
    // and the exception has to pass through prepareScheduleReport to get here.
    EXPECT_THROW(module::prepareScheduleReport(
                     *dm, [&](report::PreparedPage&&, int number,
                              int headers) { progress.pageFinished(number, headers); }),
                 module::ReportCancelled);
    EXPECT_EQ(dm->QryDiZoduv.recNo(), current);
}

TEST(SchedulePdfName, NamesTheProgramTheCompanyAndTheDay) {
    // Day and month differ, so swapping them would show as 02-01-2026.
    const QDate day(2026, 2, 1);
    const struct {
        std::string company;
        QString name;
    } cases[] = {
        {"Colegio Mayor de Santa Lucía",
         "Horario de Docentes - Colegio Mayor de Santa Lucía - "
         "01-02-2026.pdf"},
        {"  A/B: \"Sede\"  Norte ", "Horario de Docentes - A B Sede Norte - 01-02-2026.pdf"},
        {"", "Horario de Docentes - 01-02-2026.pdf"},
    };
    // Slash, colon and quotes become blanks, runs of blanks shrink to one and the ends are
    // trimmed, which turns the second company into "A B Sede Norte". An empty company also drops
    // its separator.
    for (const auto& c : cases) EXPECT_EQ(module::schedulePdfName(c.company, day), c.name);
}

TEST(ReportCommandOf, MapsEachSenderToItsCommand) {
    using module::ReportCommand;
    EXPECT_EQ(module::reportCommandOf("spbPreview"), ReportCommand::Preview);
    EXPECT_EQ(module::reportCommandOf("Imprimir3"), ReportCommand::Preview);
    EXPECT_EQ(module::reportCommandOf("spbReporte"), ReportCommand::Print);
    EXPECT_EQ(module::reportCommandOf("Imprimir1"), ReportCommand::Print);
    EXPECT_EQ(module::reportCommandOf("PrepararPgina1"), ReportCommand::PageSetup);
    // An unknown sender gives an empty optional, not a default command, so only known names may be
    // dereferenced directly as the tests above do.
    EXPECT_FALSE(module::reportCommandOf("spbOtro"));
}

}  // namespace
}  // namespace zd::test

namespace zd::test {
namespace {

// At the font it is painted in, no text of the report runs past its box, and no label or
// footer line needs cutting.
TEST_F(ScheduleReport, EveryTextIsPaintedWithinItsBoxAndTheFixedTextsWhole) {
    // As long as its column holds (50 characters).
    exec(
        "UPDATE NM_DASIG SET NOM_ASIG = 'Física mecánica y laboratorio de ondas y óptica II' WHERE "
        "COD_ASIG = "
        "'FIS101'");
    openHeader(kAcademic);
    const report::PreparedReport prepared = module::prepareScheduleReport(*dm);
    // Dots per millimetre at 300 dpi, about 11.8; the cut is worked out at this resolution.
    constexpr double kDotsPerMm = 300 / 25.4;
    const std::vector<std::string> fixed = {"Identificación",
                                            "Centro de Costo",
                                            "Fecha Vencimiento",
                                            "Concepto a Generar Novedad",
                                            "Hora Inicio Noct.",
                                            "Suite Tarsel - Nómina y Recursos Humanos",
                                            "Horario de Docentes - Desarrollo",
                                            "Definición de Horario de Docentes"};
    int cut = 0;
    for (const report::PreparedPage& page : prepared.pages)
        for (const report::PreparedItem& item : page.items) {
            if (item.kind != report::PreparedItem::Kind::Text || item.text.empty()) continue;
            const std::string painted = report::paintedText(item, kDotsPerMm);
            // "Xg" has a capital and a descender, so it measures one full line. A box lower than
            // that may still hold one line: with a 4 mm box and a 5 mm line, the limit below is
            // 5.1 mm.
            const double oneLine = report::textHeightMm(item.font, item.rect.width, "Xg");
            EXPECT_LE(report::textHeightMm(item.font, item.rect.width, painted),
                      std::max(item.rect.height, oneLine) + 0.1)
                << item.text;
            if (std::find(fixed.begin(), fixed.end(), item.text) != fixed.end()) {
                EXPECT_EQ(painted, item.text);
            }
            if (painted != item.text) ++cut;
        }
    EXPECT_GT(cut, 0);  // the long subject name is cut, not sliced
}

}  // namespace
}  // namespace zd::test
