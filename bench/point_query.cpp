// Point query: a teacher's names by company and identification (the module's QryBiEmple
// text), re-queried on a 10 000-teacher database built once in a temporary folder, through
//   (a) zd::db::ClientDataSet open / read / close,
//   (b) zd::server::Connection::open,
//   (c) a raw prepared sqlite3 statement (the baseline).
// The last lines report the ratios (a)/(c) and (b)/(c) of the mean time per query. A report,
// not a pass/fail check.
#include <benchmark/benchmark.h>

#include <iostream>
#include <map>
#include <string>

#include <sqlite3.h>

#include "bench_database.h"
#include "platform/connection/connection.h"
#include "platform/db/client_dataset.h"
#include "server/backends.h"

namespace {

using zd::bench::kFirstTeacher;
using zd::bench::kTeachers;

const std::string kQryBiEmple =
    "select nom_empl, ape_empl, cod_inte, tip_docu\r\nfrom bi_emple\r\nwhere cod_empr = :pcoempr "
    "and\r\n"
    "           cod_empl = :pcodempl\r\n";
const std::string kRawText =
    "select nom_empl, ape_empl, cod_inte, tip_docu from bi_emple where cod_empr = ?1 and cod_empl "
    "= ?2";

// The database, built on first use and removed at exit.
const std::string& databasePath() {
    static const zd::bench::BenchDatabase database("point");
    return database.path();
}

// Teacher identifications in a scattered order, the same for every variant.
double teacher(std::int64_t i) {
    return kFirstTeacher + static_cast<double>((i * 7919) % kTeachers);
}

void BM_ClientDataSet(benchmark::State& state) {
    auto connection = zd::server::openSqliteConnection(databasePath());
    zd::db::ClientDataSet qry("QryBiEmple");
    qry.providerName = "DtsPBiEmple";
    qry.remoteServer = connection.get();
    qry.setCommandText(kQryBiEmple);
    qry.params().add("pcoempr", zd::DataType::SmallInt);
    qry.params().add("pcodempl", zd::DataType::Float);
    std::int64_t i = 0, found = 0;
    for (auto _ : state) {
        qry.params().byName("pcoempr").setAsSmallInt(1);
        qry.params().byName("pcodempl").setAsFloat(teacher(i++));
        qry.open();
        if (!qry.isEmpty()) ++found;
        benchmark::DoNotOptimize(qry.fieldByName("nom_empl").asString());
        qry.close();
    }
    if (found != i) state.SkipWithError("a teacher was not found");
}

void BM_ConnectionOpen(benchmark::State& state) {
    auto connection = zd::server::openSqliteConnection(databasePath());
    std::vector<zd::server::Param> params = {{"pcoempr", zd::DataType::SmallInt, zd::Value(1)},
                                             {"pcodempl", zd::DataType::Float, zd::Value()}};
    std::int64_t i = 0, found = 0;
    for (auto _ : state) {
        params[1].value = zd::Value(teacher(i++));
        const zd::server::ResultSet rs = connection->open("DtsPBiEmple", kQryBiEmple, params);
        found += static_cast<std::int64_t>(rs.rows.size());
        benchmark::DoNotOptimize(rs.rows.data());
    }
    if (found != i) state.SkipWithError("a teacher was not found");
}

void BM_RawSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(databasePath().c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kRawText.c_str(), -1, &st, nullptr);
    std::int64_t i = 0, found = 0;
    for (auto _ : state) {
        sqlite3_bind_int(st, 1, 1);
        sqlite3_bind_double(st, 2, teacher(i++));
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string names(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            std::string surnames(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
            benchmark::DoNotOptimize(names.data());
            benchmark::DoNotOptimize(surnames.data());
            ++found;
        }
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    if (found != i) state.SkipWithError("a teacher was not found");
}

BENCHMARK(BM_ClientDataSet);
BENCHMARK(BM_ConnectionOpen);
BENCHMARK(BM_RawSqlite);

// Prints the usual table and keeps each benchmark's mean real time per iteration.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred && run.iterations > 0)
                times_[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    void printRatios() const {
        const auto baseline = times_.find("BM_RawSqlite");
        if (baseline == times_.end() || baseline->second <= 0) return;
        for (const auto& [name, label] :
             {std::pair<std::string, std::string>{"BM_ClientDataSet", "(a)/(c)"},
              {"BM_ConnectionOpen", "(b)/(c)"}}) {
            const auto t = times_.find(name);
            if (t != times_.end())
                std::cout << "ratio " << label << " " << name
                          << " / BM_RawSqlite = " << t->second / baseline->second << "\n";
        }
    }

private:
    std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    databasePath();  // build the database before timing
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
