// Start-up: loading the module as a host does (session, the six objects, the header data set
// opened on the company's headers, the main form built offscreen) up to its first screen, on
// the demo database with no generated teachers (about ten headers in company 1) and with
// 100 000 generated teachers (one header each). The small database is the baseline: the
// large one's `ratio` says how much the first screen grows with the data (1 = not at all).
// Counter heap_mib: what the loaded module holds on the heap. A report, not a pass/fail check.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "baseline_ratio.h"
#include "bench_database.h"
#include "module_load.h"

namespace {

const zd::bench::BenchDatabase& database(int teachers) {
    static std::unique_ptr<zd::bench::BenchDatabase> small, large;
    std::unique_ptr<zd::bench::BenchDatabase>& slot = teachers == 0 ? small : large;
    if (!slot)
        slot = std::make_unique<zd::bench::BenchDatabase>("startup_" + std::to_string(teachers),
                                                          std::string(), teachers);
    return *slot;
}

void BM_Startup(benchmark::State& state) {
    const int teachers = static_cast<int>(state.range(0));
    const std::string& path = database(teachers).path();
    // The process's first load also starts Qt (plugins, fonts): done once, untimed, so that
    // neither size pays for it.
    static const bool warmedUp = [&] {
        const bool loaded = zd::bench::loadModuleOn(path);
        zd::bench::unloadModule();
        return loaded;
    }();
    if (!warmedUp) {
        state.SkipWithError("the module did not load");
        return;
    }
    double seconds = 0, heap = 0;
    for (auto _ : state) {
        const double heapBefore = zd::bench::heapBytesInUse();
        const auto start = zd::bench::Clock::now();
        const bool loaded = zd::bench::loadModuleOn(path);
        const double elapsed = zd::bench::secondsSince(start);
        state.SetIterationTime(elapsed);
        seconds += elapsed;
        heap = zd::bench::heapBytesInUse() - heapBefore;
        state.PauseTiming();
        zd::bench::unloadModule();
        state.ResumeTiming();
        if (!loaded) {
            state.SkipWithError("the module did not load");
            return;
        }
    }
    state.counters["heap_mib"] = heap / (1024.0 * 1024.0);
    if (teachers == 0)
        zd::bench::recordBaseline(state, "startup", seconds);
    else
        zd::bench::reportRatio(state, "startup", seconds);
}

BENCHMARK(BM_Startup)
    ->Name("startup")
    ->Arg(0)
    ->Arg(100000)
    ->UseManualTime()
    // A load takes some 20 ms: enough loads that a burst of other work on the machine weighs
    // little.
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

}  // namespace
