// Point query: a teacher's names by company and identification (the module's QryBiEmple
// text), re-queried on a 10 000-teacher database built once in a temporary folder, through
//   (a) zd::db::ClientDataSet open / read / close,
//   (b) zd::server::Connection::open,
//   (c) a raw prepared sqlite3 statement reading the four columns selected (the baseline).
// The baseline runs first; (a) and (b) report `ratio` to it. A report, not a pass/fail check.
#include <benchmark/benchmark.h>

#include <string>

#include <sqlite3.h>

#include "baseline_ratio.h"
#include "bench_database.h"
#include "platform/connection/connection.h"
#include "platform/db/client_dataset.h"
#include "server/backends.h"
#include "teacher_query.h"

namespace {

using zd::bench::kQryBiEmple;
using zd::bench::teacher;

const std::string kRawText =
    "select nom_empl, ape_empl, cod_inte, tip_docu from bi_emple where cod_empr = ?1 and cod_empl "
    "= ?2";

// The database, built on first use and removed at exit.
const std::string& databasePath() {
    static const zd::bench::BenchDatabase database("point");
    return database.path();
}

void BM_ClientDataSet(benchmark::State& state) {
    auto connection = zd::server::openSqliteConnection(databasePath());
    zd::db::ClientDataSet qry("QryBiEmple");
    zd::bench::prepareTeacherQuery(qry, *connection);
    const auto start = zd::bench::Clock::now();
    zd::bench::queryTeachers(state, qry);
    zd::bench::reportRatio(state, "point_query", zd::bench::secondsSince(start));
}

void BM_ConnectionOpen(benchmark::State& state) {
    auto connection = zd::server::openSqliteConnection(databasePath());
    std::vector<zd::server::Param> params = {{"pcoempr", zd::DataType::SmallInt, zd::Value(1)},
                                             {"pcodempl", zd::DataType::Float, zd::Value()}};
    std::int64_t i = 0, found = 0;
    const auto start = zd::bench::Clock::now();
    for (auto _ : state) {
        params[1].value = zd::Value(teacher(i++));
        const zd::server::ResultSet rs = connection->open("DtsPBiEmple", kQryBiEmple, params);
        found += static_cast<std::int64_t>(rs.rows.size());
        benchmark::DoNotOptimize(rs.rows.data());
    }
    zd::bench::reportRatio(state, "point_query", zd::bench::secondsSince(start));
    if (found != i) state.SkipWithError("a teacher was not found");
}

void BM_RawSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(databasePath().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, kRawText.c_str(), -1, &st, nullptr);
    std::int64_t i = 0, found = 0;
    const auto start = zd::bench::Clock::now();
    for (auto _ : state) {
        sqlite3_bind_int(st, 1, 1);
        sqlite3_bind_double(st, 2, teacher(i++));
        while (sqlite3_step(st) == SQLITE_ROW) {
            // Every column the query selects, as the data set holds them all.
            for (int c = 0; c < 4; ++c) {
                const unsigned char* text = sqlite3_column_text(st, c);
                std::string value(text ? reinterpret_cast<const char*>(text) : "");
                benchmark::DoNotOptimize(value.data());
            }
            ++found;
        }
        sqlite3_reset(st);
    }
    zd::bench::recordBaseline(state, "point_query", zd::bench::secondsSince(start));
    sqlite3_finalize(st);
    sqlite3_close_v2(db);
    if (found != i) state.SkipWithError("a teacher was not found");
}

BENCHMARK(BM_RawSqlite)->Name("point_query/raw_sqlite");
BENCHMARK(BM_ClientDataSet)->Name("point_query/client_dataset");
BENCHMARK(BM_ConnectionOpen)->Name("point_query/connection");

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    databasePath();  // build the database before timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
