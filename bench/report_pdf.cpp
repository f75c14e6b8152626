// Schedule report to PDF for 1 000 headers (generated teachers, three lines each): the
// module's report (walking the headers and their lines, the value callback, painting each
// page as it is prepared) beside the baseline: raw QPainter on a QPdfWriter drawing the same
// items at the same places as they look (each text's font with its italic and underline, its
// colour, shade, frame, padding and alignment; each frame's pen), with the logo decoded once.
// The module also reads the data and fits each text to its box; the baseline does neither. The
// baseline runs first; the module's `ratio` is to it. Counter pages. A report, not a pass/fail
// check.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <QFont>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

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

Qt::Alignment alignmentOf(zd::report::HAlign align) {
    switch (align) {
        case zd::report::HAlign::Center:
            return Qt::AlignHCenter;
        case zd::report::HAlign::Right:
            return Qt::AlignRight;
        case zd::report::HAlign::Left:
            break;
    }
    return Qt::AlignLeft;
}

// One item as the report shows it: the text's shade, frame, colour, padding, alignment and
// font (italic and underline included, as the module draws them), a frame's pen, the logo.
void drawItem(QPainter& painter, const zd::report::PreparedItem& item, double dotsPerMm,
              QImage& logo) {
    const QRectF rect(item.rect.left * dotsPerMm, item.rect.top * dotsPerMm,
                      item.rect.width * dotsPerMm, item.rect.height * dotsPerMm);
    if (item.kind == zd::report::PreparedItem::Kind::Picture) {
        if (!item.image) return;
        if (logo.isNull())
            logo.loadFromData(reinterpret_cast<const uchar*>(item.image->data()),
                              static_cast<int>(item.image->size()));
        const QSizeF size = QSizeF(logo.size()).scaled(rect.size(), Qt::KeepAspectRatio);
        painter.drawImage(
            QRectF(rect.center() - QPointF(size.width() / 2, size.height() / 2), size), logo);
        return;
    }
    if (item.kind == zd::report::PreparedItem::Kind::Frame) {
        painter.setPen(QPen(Qt::black, 0.2 * dotsPerMm));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect);
        return;
    }
    if (item.shadeRgb != 0) painter.fillRect(rect, QColor::fromRgb(item.shadeRgb));
    if (item.frameWidthMm > 0) {
        const double width = item.frameWidthMm * dotsPerMm;
        painter.setPen(QPen(QColor::fromRgb(item.frameRgb), width));
        painter.setBrush(Qt::NoBrush);
        const double inset = std::min({width / 2, rect.width() / 2, rect.height() / 2});
        painter.drawRect(rect.adjusted(inset, inset, -inset, -inset));
    }
    if (item.text.empty()) return;
    const double padding = item.paddingMm * dotsPerMm;
    painter.setPen(QColor::fromRgb(item.textRgb));
    QFont font(QString::fromStdString(item.font.family));
    font.setPointSizeF(item.font.pointSize);
    font.setBold(item.font.bold);
    font.setItalic(item.font.italic);
    font.setUnderline(item.font.underline);
    painter.setFont(font);
    painter.drawText(rect.adjusted(padding, padding, -padding, -padding),
                     alignmentOf(item.align) | Qt::AlignTop | Qt::TextWordWrap,
                     QString::fromStdString(item.text));
}

void BM_ReportPdfRawQPainter(benchmark::State& state) {
    const zd::report::PreparedReport& report = preparedOnce();
    if (report.pages.empty()) {
        state.SkipWithError("the module did not load");
        return;
    }
    const std::string path = pdfPath("raw");
    double seconds = 0;
    for (auto _ : state) {
        const auto start = zd::bench::Clock::now();
        QPdfWriter writer(QString::fromStdString(path));
        writer.setResolution(300);
        writer.setPageSize(
            QPageSize(QSizeF(report.page.widthMm, report.page.heightMm), QPageSize::Millimeter));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        const double dotsPerMm = 300 / 25.4;
        QImage logo;
        for (std::size_t page = 0; page < report.pages.size(); ++page) {
            if (page > 0) writer.newPage();
            for (const zd::report::PreparedItem& item : report.pages[page].items)
                drawItem(painter, item, dotsPerMm, logo);
        }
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
