// Schedule report to PDF, page by page as the export and the direct print run it, at two
// sizes of the company (generated teachers, one header with three lines each): the peak
// memory while the report is prepared and painted, sampled at every page. Counters:
// peak_heap_mib, what the allocator hands out beyond what it did before the report; and
// peak_rss_mib, the process's peak resident set during the report (its high-water mark is
// reset first). The small report is the baseline: the large one's `ratio` is its peak heap
// over the small one's (1 = the memory does not grow with the headers).
// report_memory/preview: what the preview holds, every page of the report kept compactly
// (held_mib, kib_per_page). The large size may
// be set by ZD_BENCH_REPORT_HEADERS (e.g. 100000). A report, not a pass/fail check.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include "bench_database.h"
#include "module/report/schedule_report.h"
#include "module/report/schedule_report_definition.h"
#include "module_load.h"
#include "platform/report/compact_pages.h"
#include "platform/report/report_painter.h"

namespace {

constexpr int kSmall = 1000;

int largeSize() {
    const char* chosen = std::getenv("ZD_BENCH_REPORT_HEADERS");
    return chosen && std::atoi(chosen) > kSmall ? std::atoi(chosen) : 10000;
}

const zd::bench::BenchDatabase& database(int teachers) {
    static std::map<int, std::unique_ptr<zd::bench::BenchDatabase>> databases;
    std::unique_ptr<zd::bench::BenchDatabase>& slot = databases[teachers];
    if (!slot)
        slot = std::make_unique<zd::bench::BenchDatabase>(
            "report_memory_" + std::to_string(teachers), std::string(), teachers);
    return *slot;
}

// The process's resident set high-water mark: reset, and read in MiB (VmHWM).
void resetPeakResidentSet() {
    std::ofstream("/proc/self/clear_refs") << "5";
}
double peakResidentSetMib() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

double smallPeakHeap = 0;

void BM_ReportMemory(benchmark::State& state) {
    const int teachers = static_cast<int>(state.range(0));
    if (!zd::bench::loadModuleOn(database(teachers).path())) {
        state.SkipWithError("the module did not load");
        return;
    }
    zd::module::DataModuleCore& dm = *zd::bench::loadedDataModule();
    const std::string path =
        (std::filesystem::temp_directory_path() / "zd_bench_report_memory.pdf").string();
    double peakHeap = 0, peakRss = 0, pages = 0;
    for (auto _ : state) {
        const double heapBefore = zd::bench::heapBytesInUse();
        resetPeakResidentSet();
        zd::report::PdfPageWriter writer(path, zd::module::buildFrxRptDiZoduv()->page);
        zd::module::prepareScheduleReport(dm, [&](zd::report::PreparedPage&& page, int number) {
            writer.add(page);
            peakHeap = std::max(peakHeap, zd::bench::heapBytesInUse() - heapBefore);
            pages = number;
        });
        writer.finish();
        peakRss = std::max(peakRss, peakResidentSetMib());
    }
    zd::bench::unloadModule();
    std::filesystem::remove(path);
    state.counters["pages"] = pages;
    state.counters["peak_heap_mib"] = peakHeap / (1024.0 * 1024.0);
    state.counters["peak_rss_mib"] = peakRss;
    if (teachers == kSmall)
        smallPeakHeap = peakHeap;
    else if (smallPeakHeap > 0)
        state.counters["ratio"] = peakHeap / smallPeakHeap;
}

// What the preview holds: every page of the report, each kept compactly as it is prepared
// (as the preview command collects them).
void BM_ReportPreviewMemory(benchmark::State& state) {
    const int teachers = static_cast<int>(state.range(0));
    if (!zd::bench::loadModuleOn(database(teachers).path())) {
        state.SkipWithError("the module did not load");
        return;
    }
    double held = 0, peak = 0, pages = 0;
    for (auto _ : state) {
        const double heapBefore = zd::bench::heapBytesInUse();
        zd::report::CompactReport report;
        zd::module::prepareScheduleReport(
            *zd::bench::loadedDataModule(), [&](zd::report::PreparedPage&& page, int) {
                report.pages.add(page);
                peak = std::max(peak, zd::bench::heapBytesInUse() - heapBefore);
            });
        held = zd::bench::heapBytesInUse() - heapBefore;
        pages = report.pages.size();
    }
    zd::bench::unloadModule();
    state.counters["pages"] = pages;
    state.counters["held_mib"] = held / (1024.0 * 1024.0);
    state.counters["peak_heap_mib"] = peak / (1024.0 * 1024.0);
    state.counters["kib_per_page"] = pages > 0 ? held / pages / 1024.0 : 0;
}

BENCHMARK(BM_ReportMemory)
    ->Name("report_memory")
    ->Arg(kSmall)
    ->Arg(largeSize())
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

BENCHMARK(BM_ReportPreviewMemory)
    ->Name("report_memory/preview")
    ->Arg(kSmall)
    ->Arg(largeSize())
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
