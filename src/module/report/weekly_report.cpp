/*
 * Lays out a one-band-per-header page and runs it through the report engine to a prepared report,
 * a PDF file or a preview window. The page header and footer are fixed texts with bracketed
 * expressions, while the body band starts empty and a before-print script refills it for the
 * header the walk has reached. The three entry points share withWeeklyReport, which builds the
 * layout over its own data sets and lets withReportOverCopies open them and create the engine.
 * Pages must therefore be taken inside the callback, because the engine, the layout and the sets
 * are gone once it returns.
 */
#include "module/report/weekly_report.h"

#include <vector>

#include "module/data/data_module_core.h"
#include "module/data/schedule_vocabulary.h"
#include "module/lines/week_lines.h"
#include "module/report/report_commands.h"
#include "module/report/report_metadata.h"
#include "module/report/report_variables.h"
#include "module/report/schedule_report.h"
#include "module/report/week_palette.h"
#include "platform/report/report_engine.h"
#include "platform/report/report_painter.h"
#include "platform/report/report_preview.h"

namespace zd::module {
namespace {

using report::Band;
using report::BandKind;
using report::HAlign;
using report::RectMm;
using report::TextObject;

// Letter, landscape, 10 mm margins: 259.4 × 195.9 mm usable.
constexpr double kWidth = 259.4;
constexpr double kHeaderHeight = 25, kFooterHeight = 4;
// Works out to 166.5 mm. Two such bands cannot share the height between header and footer, so each
// header takes a page of its own; the 0.4 mm is slack that keeps one band from filling that height
// to the limit.
constexpr double kBodyHeight = 195.9 - kHeaderHeight - kFooterHeight - 0.4;
constexpr double kLineHeight = 4;
// The timetable inside the body band.
constexpr double kTableTop = 15, kHourColumn = 12, kHeadingHeight = 5;

// Content may hold bracketed expressions such as [PAGE#], which the engine replaces when it
// prepares the page; use plain() for data that must not be evaluated.
TextObject text(const std::string& content, RectMm rect, HAlign align = HAlign::Left) {
    TextObject object;
    object.rect = rect;
    object.text = content;
    object.align = align;
    return object;
}

// A text printed as written (names may hold square brackets).
TextObject plain(const std::string& content, RectMm rect, double points,
                 HAlign align = HAlign::Left) {
    TextObject object = text(content, rect, align);
    object.plain = true;
    object.font.pointSize = points;
    return object;
}

// An empty text used for its frame and shade. The callers that leave fillRgb out draw grid lines,
// whose rectangle has no area to fill.
TextObject box(RectMm rect, unsigned frameRgb, double frameWidthMm, unsigned fillRgb = 0) {
    TextObject object = plain({}, rect, 6);
    object.frameRgb = frameRgb;
    object.frameWidthMm = frameWidthMm;
    object.shadeRgb = fillRgb;
    return object;
}

void addPageHeader(report::ReportDefinition& report) {
    Band& band = report.addBand("PageHeader1", BandKind::PageHeader, kHeaderHeight);
    band.pictures.push_back({"PicLogo", {0, 0, 40, 25}, "QryGnEmpre", "BMP_REPO"});
    TextObject company = text("[QryGnEmpre.\"NOM_EMPR\"]", {42, 0, 150, 6});
    company.font.bold = true;
    company.font.pointSize = 10;
    company.canGrow = true;
    band.addText(company);
    double top = 6;
    // The titles sit at 6, 11 and 16 mm, below the 6 mm company line; the stamps further down
    // restart at 0 and use the same 5 mm step.
    for (const char* title :
         {"NIT: [QryGnEmpre.\"NIT_EMPR\"]", "NOMINA - Horario de Docentes", "Horario Semanal"}) {
        TextObject object = text(title, {42, top, 150, kLineHeight});
        object.font.bold = true;
        band.addText(object);
        top += 5;
    }
    top = 0;
    for (const char* stamp : {"Página: [PAGE#]", "Fecha: [DATE]", "Hora: [TIME]"}) {
        TextObject object = text(stamp, {200, top, kWidth - 200, kLineHeight}, HAlign::Right);
        object.font.bold = true;
        band.addText(object);
        top += 5;
    }
}

void addPageFooter(report::ReportDefinition& report) {
    Band& band = report.addBand("PageFooter1", BandKind::PageFooter, kFooterHeight);
    band.addText(text("Usuario: [gStCodUsua]", {0, 0, 60, kLineHeight}));
    band.addText(
        text("Suite Tarsel - Nómina y Recursos Humanos", {70, 0, 90, kLineHeight}, HAlign::Center));
    TextObject maker =
        text("Horario de Docentes - Desarrollo", {160, 0, 60, kLineHeight}, HAlign::Center);
    maker.font.italic = true;
    band.addText(maker);
    band.addText(text("Tarsel: [gStNomProg]", {220, 0, kWidth - 220, kLineHeight}, HAlign::Right));
}

// The teacher's identification: shaded labels over their values.
void addIdentification(Band& band) {
    const struct {
        const char* label;
        const char* value;
        double width;
    } columns[] = {
        {"Identificación", "[QryDiZoduv.\"COD_EMPL\"]", 30},
        {"Docente", "[gStDocente]", 80},
        {"Nro. Contrato", "[QryDiZoduv.\"NRO_CONT\"]", 25},
        {"Cargo", "[QryDiZoduv.\"DtfNmbCargo\"]", 70},
        {"Período Académico", "[QryDiZoduv.\"PER_ACAD\"]", 30},
        {"Horas Semanales", "[QryDiZoduv.\"HOR_SEMA\"]", kWidth - 235},
    };
    // The columns run edge to edge: the fixed widths add up to 235 mm and the last one takes the
    // remaining 24.4 mm, so widening a column means changing that 235 too.
    double left = 0;
    for (const auto& column : columns) {
        TextObject label = text(column.label, {left, 0, column.width, kLineHeight});
        label.font.bold = true;
        label.font.pointSize = 7;
        label.shadeRgb = palette::kHeading;
        band.addText(label);
        band.addText(text(column.value, {left, kLineHeight, column.width, kLineHeight}));
        left += column.width;
    }
}

void addLegend(Band& band, bool showOtherContracts) {
    struct Entry {
        unsigned fill, frame;
        double frameWidth;
        const char* caption;
    };
    // The frame colours 0x004C77 and 0x9A6A00 repeat the outlines palette::coloursOf gives to
    // blocks of the current contract. Change them in both places, or the legend stops matching the
    // blocks.
    std::vector<Entry> entries = {{palette::kDayTime, 0x004C77, 0.2, "Diurna"},
                                  {palette::kNightTime, 0x9A6A00, 0.2, "Nocturna"}};
    if (showOtherContracts) {
        entries.push_back(
            {palette::kOtherDayTime, palette::kDayTime, 0.2, "Otro contrato, diurna"});
        entries.push_back(
            {palette::kOtherNightTime, palette::kNightTime, 0.2, "Otro contrato, nocturna"});
    }
    entries.push_back({0xFFFFFF, palette::kClashOutline, 0.6, "Cruce de horario"});
    double left = 0;
    // Between the identification rows, which end at 8 mm, and the timetable at kTableTop. With a
    // 48 mm step the fifth entry starts at 192 mm and its caption ends at 238.5 mm, still inside
    // the page width.
    const double top = 9.5;
    for (const Entry& entry : entries) {
        band.addText(box({left, top + 0.5, 5, 3}, entry.frame, entry.frameWidth, entry.fill));
        band.addText(plain(entry.caption, {left + 6.5, top, 40, kLineHeight}, 7));
        left += 48;
    }
}

// Positions are in millimetres from the band's top left corner. The rows share whatever height is
// left, so a longer day gives lower rows and never a taller band.
void addTimetable(Band& band, const WeekPicture& picture) {
    const double columnWidth = (kWidth - kHourColumn) / 7;
    const double gridTop = kTableTop + kHeadingHeight;
    // With 20 rows each is (166.5 - 20 - 0.5) / 20 = 7.3 mm high. The maximum with 1 avoids
    // dividing by zero for a picture without rows, which then gets just the headings and a single
    // horizontal line.
    const double rowHeight = (kBodyHeight - gridTop - 0.5) / std::max(1, picture.rowCount());
    const double gridBottom = gridTop + picture.rowCount() * rowHeight;
    for (int day = 1; day <= 7; ++day) {
        TextObject heading =
            plain(dayName(day),
                  {kHourColumn + (day - 1) * columnWidth, kTableTop, columnWidth, kHeadingHeight},
                  8, HAlign::Center);
        heading.font.bold = true;
        heading.shadeRgb = palette::kHeading;
        heading.paddingMm = 0.8;
        band.addText(heading);
    }
    // The grid as lines: a frame of no height or no width is one line.
    for (int row = 0; row <= picture.rowCount(); ++row) {
        // Rows are half hours counted from midnight, so an even number is a full hour: with
        // firstRow 13 the first line is 6:30 and the next is 7:00. Full-hour lines also cross the
        // hour column; the others start to the right of it.
        const bool fullHour = (picture.firstRow + row) % 2 == 0;
        const double y = gridTop + row * rowHeight;
        band.addText(
            box({fullHour ? 0.0 : kHourColumn, y, kWidth - (fullHour ? 0.0 : kHourColumn), 0},
                fullHour ? palette::kHourLine : palette::kGridLine, fullHour ? 0.15 : 0.1));
        // The loop runs one step past the last row to close the grid, and that closing line gets
        // no time because its label would hang below the table.
        if (fullHour && row < picture.rowCount())
            band.addText(plain(rowTimeText(picture.firstRow + row),
                               {0, y + 0.3, kHourColumn - 1.5, kLineHeight}, 7, HAlign::Right));
    }
    band.addText(box({0, kTableTop, kWidth, 0}, palette::kHourLine, 0.15));
    for (int day = 0; day <= 7; ++day) {
        const double x = kHourColumn + day * columnWidth;
        band.addText(box({x, kTableTop, 0, gridBottom - kTableTop}, palette::kHourLine, 0.15));
    }
    // Blocks that share a time split the day column into lanes of equal width; block.lanes must be
    // at least 1, since it divides.
    for (const WeekBlock& block : picture.blocks) {
        const double laneWidth = columnWidth / block.lanes;
        // Times are seconds, 1800 to a row. With firstRow 14 and 7.3 mm rows, a block from 8:00
        // (28800) to 10:00 (36000) covers rows 2 to 6, that is 34.6 to 63.8 mm. Dividing by 1800.0
        // keeps fractions, so 8:15 lands in the middle of a row.
        const double top = gridTop + (block.span.start / 1800.0 - picture.firstRow) * rowHeight;
        const double bottom = gridTop + (block.span.end / 1800.0 - picture.firstRow) * rowHeight;
        const palette::BlockColours colours = palette::coloursOf(block);
        std::string label;
        for (const std::string& line : blockLabel(block))
            label += (label.empty() ? "" : "\n") + line;
        // The rectangle is inset by 0.6 mm at the sides and 0.3 mm above and below, which leaves a
        // gap between neighbouring blocks. A block sharing its column gets smaller type for the
        // narrower lane.
        TextObject item =
            plain(label,
                  {kHourColumn + (block.line.day - 1) * columnWidth + block.lane * laneWidth + 0.6,
                   top + 0.3, laneWidth - 1.2, bottom - top - 0.6},
                  block.lanes > 1 ? 5.5 : 6.5);
        item.shadeRgb = colours.fill;
        item.textRgb = colours.text;
        item.frameRgb = colours.outline;
        item.frameWidthMm = block.clash ? 0.7 : 0.25;
        // The wider padding keeps the label off the thicker clash outline.
        item.paddingMm = block.clash ? 1.1 : 0.8;
        band.addText(item);
    }
}

}  // namespace

std::unique_ptr<report::ReportDefinition> buildWeeklyReport(DataModuleCore& dm,
                                                            const ReportDataSets& sets,
                                                            bool showOtherContracts) {
    auto report = std::make_unique<report::ReportDefinition>();
    report->name = "frxRptHorarioSemanal";
    report->page.widthMm = 279.4;
    report->page.heightMm = 215.9;
    addPageHeader(*report);
    Band& body = report->addBand("MasterData1", BandKind::MasterData, kBodyHeight);
    // Must equal the name withReportOverCopies gives the header copy, as the engine finds the set
    // by it.
    body.dataSet = "QryDiZoduv";
    // One week per header: the band is rebuilt from the header the walk is on.
    auto week = std::make_shared<WeekLines>(dm, sets.headers, sets.lines);
    // The script shares ownership of the week, so the week lives as long as the definition. It
    // refers to `sets`, which the definition does not own.
    body.beforePrint = [week, showOtherContracts](Band& band, report::ReportEngine&) {
        // The band object is reused from header to header; without clearing, each page would also
        // carry the texts of the earlier ones.
        band.texts.clear();
        addIdentification(band);
        addLegend(band, showOtherContracts);
        addTimetable(band, week->picture(showOtherContracts));
    };
    addPageFooter(*report);
    return report;
}

namespace {

// Runs `prepare` on the weekly report's engine over copies of the header and line sets.
void withWeeklyReport(DataModuleCore& dm, bool showOtherContracts,
                      const std::function<void(report::ReportEngine&)>& prepare) {
    // Declared before the definition so that it is destroyed after it, as the before-print script
    // refers to these sets. They are opened later, inside withReportOverCopies, which is why the
    // layout leaves reading the week to the script.
    ReportDataSets sets(dm);
    const std::unique_ptr<report::ReportDefinition> definition =
        buildWeeklyReport(dm, sets, showOtherContracts);
    withReportOverCopies(dm, sets, *definition, prepare);
}

}  // namespace

// Keeps all the pages in the returned report, unlike the PDF and preview functions, which take
// them one at a time.
report::PreparedReport prepareWeeklyReport(DataModuleCore& dm, bool showOtherContracts) {
    report::PreparedReport prepared;
    withWeeklyReport(dm, showOtherContracts,
                     [&prepared](report::ReportEngine& engine) { prepared = engine.prepare(); });
    return prepared;
}

void renderWeeklyReportPdf(DataModuleCore& dm, bool showOtherContracts, const std::string& path) {
    std::unique_ptr<report::PdfPageWriter> writer;
    withWeeklyReport(dm, showOtherContracts, [&](report::ReportEngine& engine) {
        // Created inside the callback, so a report refused because of a pending edit, or one whose
        // sets fail to open, never constructs a writer for path.
        writer = std::make_unique<report::PdfPageWriter>(path, engine.definition().page,
                                                         reportMetadata(dm, ReportKind::Week));
        engine.prepare([&](report::PreparedPage&& page, int) { writer->add(page); });
    });
    // The callback has run whenever this line is reached, so writer is set; if preparing throws,
    // finish is skipped.
    writer->finish();
}

void previewWeeklyReport(DataModuleCore& dm, bool showOtherContracts, QWidget* parent) {
    report::CompactReport compact;
    withWeeklyReport(dm, showOtherContracts, [&](report::ReportEngine& engine) {
        // Copied now because the definition is destroyed when withWeeklyReport returns.
        compact.page = engine.definition().page;
        engine.prepare([&](report::PreparedPage&& page, int) { compact.pages.add(page); });
    });
    // The window opens after preparing has ended, so neither the set copies nor the action are
    // held while the user looks at it. The pages are moved into the preview, and compact must not
    // be used afterwards.
    report::ReportPreview preview(std::move(compact), &reportPrinter(), parent);
    preview.rememberPlaceFor(QString::fromStdString(DataModuleCore::CodiUsua()));
    preview.setPdfMetadata(reportMetadata(dm, ReportKind::Week));
    preview.exec();
}

}  // namespace zd::module
