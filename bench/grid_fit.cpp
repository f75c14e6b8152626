// Fitting the header grid's columns at open, on a 100 000-teacher database whose headers are
// fetched in packets of 100: every column as wide as its title and its longest value among
// the fetched rows, through
//   (a) the module: DBGrid::fitColumns on the main form's header grid (what every open of the
//       headers does once),
//   (b) Qt's own QTableView::resizeColumnsToContents on the same table model, told to look at
//       as many rows as a packet holds (the baseline).
// Both read the rows' texts the model keeps; counters: rows fetched after the fit (no further
// packet may be fetched), the first fit's milliseconds (the rows' texts computed then), and on
// (a) `ratio` to (b). A report, not a pass/fail check.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QHeaderView>
#include <QTableView>
#include <memory>

#include "baseline_ratio.h"
#include "bench_database.h"
#include "module/host/entry_points.h"
#include "module/host/module_objects.h"
#include "module/ui/frm_di_zoduv.h"
#include "module_load.h"
#include "suite/widgets/tarsel_dbgrid.h"

namespace {

constexpr int kTeachers = 100000;
constexpr int kPacket = 100;

double firstFitSeconds = 0;

// The main form of the module loaded on the large database, loaded on first use, its
// header grid fitted once (so both runs find the fetched rows' texts computed).
zd::module::ui::TFrmDiZoduv* loadedForm() {
    static const zd::bench::BenchDatabase database("grid_fit", std::string(), kTeachers);
    static zd::module::ui::TFrmDiZoduv* const form = [] {
        if (!zd::bench::loadModuleOn(database.path())) return (zd::module::ui::TFrmDiZoduv*)nullptr;
        zd::module::ui::TFrmDiZoduv* loaded = zd::module::host::moduleObjects().frmDiZoduv();
        const auto start = zd::bench::Clock::now();
        loaded->DBGFrm->fitColumns();
        firstFitSeconds = zd::bench::secondsSince(start);
        return loaded;
    }();
    return form;
}

void BM_GridFitBaseline(benchmark::State& state) {
    zd::module::ui::TFrmDiZoduv* form = loadedForm();
    if (!form) {
        state.SkipWithError("the module did not load");
        return;
    }
    QTableView view;
    view.setModel(&form->DBGFrm->tableModel());
    view.horizontalHeader()->setResizeContentsPrecision(kPacket);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = zd::bench::Clock::now();
        view.resizeColumnsToContents();
        seconds += zd::bench::secondsSince(start);
    }
    zd::bench::recordBaseline(state, "grid_fit", seconds);
}

void BM_GridFitModule(benchmark::State& state) {
    zd::module::ui::TFrmDiZoduv* form = loadedForm();
    if (!form) {
        state.SkipWithError("the module did not load");
        return;
    }
    double seconds = 0;
    for (auto _ : state) {
        const auto start = zd::bench::Clock::now();
        form->DBGFrm->fitColumns();
        seconds += zd::bench::secondsSince(start);
    }
    state.counters["rows_fetched"] = form->DBGFrm->tableModel().fetchedRowCount();
    state.counters["first_fit_ms"] = firstFitSeconds * 1e3;
    zd::bench::reportRatio(state, "grid_fit", seconds);
}

BENCHMARK(BM_GridFitBaseline)
    ->Name("grid_fit/qt_resize_to_contents")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridFitModule)->Name("grid_fit/module")->Unit(benchmark::kMicrosecond);

}  // namespace
