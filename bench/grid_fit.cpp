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

// The main form of the module loaded on the large database, its header grid fitted once (so
// both runs find the fetched rows' texts computed), the module unloaded when it goes so that
// the benchmarks after it load their own.
class LoadedForm {
public:
    LoadedForm() {
        static const zd::bench::BenchDatabase database("grid_fit", std::string(), kTeachers);
        if (!zd::bench::loadModuleOn(database.path())) return;
        form_ = zd::module::host::moduleObjects().frmDiZoduv();
        const auto start = zd::bench::Clock::now();
        form_->DBGFrm->fitColumns();
        firstFitSeconds_ = zd::bench::secondsSince(start);
    }
    ~LoadedForm() {
        if (form_) zd::bench::unloadModule();
    }
    LoadedForm(const LoadedForm&) = delete;
    LoadedForm& operator=(const LoadedForm&) = delete;

    zd::module::ui::TFrmDiZoduv* form() const { return form_; }  // nullptr: did not load
    double firstFitSeconds() const { return firstFitSeconds_; }

private:
    zd::module::ui::TFrmDiZoduv* form_ = nullptr;
    double firstFitSeconds_ = 0;
};

void BM_GridFitBaseline(benchmark::State& state) {
    const LoadedForm loaded;
    zd::module::ui::TFrmDiZoduv* form = loaded.form();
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
    const LoadedForm loaded;
    zd::module::ui::TFrmDiZoduv* form = loaded.form();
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
    state.counters["first_fit_ms"] = loaded.firstFitSeconds() * 1e3;
    zd::bench::reportRatio(state, "grid_fit", seconds);
}

BENCHMARK(BM_GridFitBaseline)
    ->Name("grid_fit/qt_resize_to_contents")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridFitModule)->Name("grid_fit/module")->Unit(benchmark::kMicrosecond);

}  // namespace
