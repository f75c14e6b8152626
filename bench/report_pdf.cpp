// Schedule report to PDF for 1 000 headers (generated teachers, three lines each): the
// module's report (walking the headers and their lines, the value callback, painting each
// page as it is prepared) beside the baseline: raw QPainter on a QPdfWriter drawing the same
// texts at the same places, with the logo decoded once. The baseline runs first; the
// module's `ratio` is to it. Counter pages. A report, not a pass/fail check.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "baseline_ratio.h"
#include "bench_database.h"
#include "module/report/schedule_report.h"
#include "module_load.h"

namespace {

// Passed to BenchDatabase as its number of teachers, so both benchmarks print the same headers.
constexpr int kHeaders = 1000;

// Built by the first call and kept until exit, so neither benchmark pays for a second build.
const zd::bench::BenchDatabase& database() {
    static const zd::bench::BenchDatabase db("report", std::string(), kHeaders);
    return db;
}

// Each benchmark passes its own name, which keeps the two output files apart in the shared
// temporary folder.
std::string pdfPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / ("zd_bench_" + name + ".pdf")).string();
}

// What the module printed, prepared once outside the timing: the baseline draws it.
const zd::report::PreparedReport& preparedOnce() {
    // Runs once. When the module does not load, the report keeps no pages and that empty result is
    // cached, which the raw benchmark takes as its sign to skip. The report is read after
    // unloadModule, so it must not lean on the loaded data module.
    static const zd::report::PreparedReport prepared = [] {
        zd::report::PreparedReport report;
        if (zd::bench::loadModuleOn(database().path())) {
            report = zd::module::prepareScheduleReport(*zd::bench::loadedDataModule());
            zd::bench::unloadModule();
        }
        return report;
    }();
    return prepared;
}

void BM_ReportPdfRawQPainter(benchmark::State& state) {
    // Fetched before the loop because the first call loads the module and prepares the whole
    // report, which must not count as drawing time.
    const zd::report::PreparedReport& report = preparedOnce();
    if (report.pages.empty()) {
        state.SkipWithError("the module did not load");
        return;
    }
    const std::string path = pdfPath("raw");
    double seconds = 0;
    for (auto _ : state) {
        // Creating the writer and finishing the file both count, as they do inside the module's
        // own call.
        const auto start = zd::bench::Clock::now();
        QPdfWriter writer(QString::fromStdString(path));
        // At 300 dots per inch a millimetre is 300 / 25.4 = 11.81 dots, so an item 10 mm from the
        // left is drawn at about 118 dots. This value and the one in dotsPerMm must change
        // together.
        writer.setResolution(300);
        writer.setPageSize(
            QPageSize(QSizeF(report.page.widthMm, report.page.heightMm), QPageSize::Millimeter));
        // Without margins the painter's origin is the corner of the paper, so item positions need
        // no offset. Size and margins are set before the painter starts the first page.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        const double dotsPerMm = 300 / 25.4;
        // Filled by the first picture item and drawn for each later one, so decoding is paid once
        // per iteration. This holds only while the report has a single distinct picture.
        QImage logo;
        for (std::size_t page = 0; page < report.pages.size(); ++page) {
            // The painter already starts on a first page; a call for page 0 would leave a blank
            // sheet in front.
            if (page > 0) writer.newPage();
            for (const zd::report::PreparedItem& item : report.pages[page].items) {
                const QRectF rect(item.rect.left * dotsPerMm, item.rect.top * dotsPerMm,
                                  item.rect.width * dotsPerMm, item.rect.height * dotsPerMm);
                if (item.kind == zd::report::PreparedItem::Kind::Picture && item.image) {
                    if (logo.isNull())
                        logo.loadFromData(reinterpret_cast<const uchar*>(item.image->data()),
                                          static_cast<int>(item.image->size()));
                    painter.drawImage(rect, logo);
                } else if (item.kind == zd::report::PreparedItem::Kind::Frame) {
                    painter.drawRect(rect);
                } else {
                    // Point sizes are scaled by the writer's resolution, so the font size is not
                    // multiplied by dotsPerMm as the rectangles are.
                    QFont font(QString::fromStdString(item.font.family));
                    font.setPointSizeF(item.font.pointSize);
                    font.setBold(item.font.bold);
                    painter.setFont(font);
                    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                                     QString::fromStdString(item.text));
                }
            }
        }
        // Ending the painter completes the PDF, so it comes before the clock is read.
        painter.end();
        seconds += zd::bench::secondsSince(start);
    }
    std::filesystem::remove(path);
    state.counters["pages"] = static_cast<double>(report.pages.size());
    zd::bench::recordBaseline(state, "report_pdf", seconds);
}

void BM_ReportPdfModule(benchmark::State& state) {
    // Loading stays outside the timed part, as does unloading after the loop.
    if (!zd::bench::loadModuleOn(database().path())) {
        state.SkipWithError("the module did not load");
        return;
    }
    const std::string path = pdfPath("module");
    double seconds = 0;
    for (auto _ : state) {
        const auto start = zd::bench::Clock::now();
        // Covers preparing the pages as well as painting them, while the baseline draws pages
        // prepared beforehand; the ratio therefore includes the cost of preparation.
        zd::module::renderScheduleReportPdf(*zd::bench::loadedDataModule(), path);
        seconds += zd::bench::secondsSince(start);
    }
    zd::bench::unloadModule();
    std::filesystem::remove(path);
    zd::bench::reportRatio(state, "report_pdf", seconds);
}

// Registered first because benchmarks run in registration order by default, and the module's ratio
// needs the recorded baseline.
BENCHMARK(BM_ReportPdfRawQPainter)
    ->Name("report_pdf/raw_qpainter")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportPdfModule)
    ->Name("report_pdf/module")
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
