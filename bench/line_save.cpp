// Line save: editing one schedule line and saving it with all its effects, on a
// 10 000-teacher database built once in a temporary folder, through
//   (a) the data module: the line's edit stamp and save, then its after-save rules (the
//       weekly-hours sum, two header saves with their checks, the latest-date query and the
//       contract check), each request through the client datasets and the server;
//   (b) the same statements as raw prepared sqlite3 statements, in the module's transactions
//       (the baseline): the teacher's lines of every contract read for the clash warning
//       before the save, then one BEGIN IMMEDIATE … COMMIT for the line, the weekly-hours sum,
//       the contracted-hours sum and both header saves, and after the commit, each on its
//       own as the module asks them outside any transaction, the latest-date query and the
//       contract check.
// The module also recalculates the header's names and totals each time the header enters
// editing and is saved, and checks every original value of each row it updates; the
// baseline does neither, so the ratio includes that work. Counters: requests per save of (a),
// and on (a) `ratio` to (b).
// A report, not a pass/fail check.
//
// The academic system of company 1 is removed from this database: with it, every header
// save would also call the academic library over HTTP, which is not what is measured here.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "baseline_ratio.h"
#include "bench_database.h"
#include "counting_connection.h"
#include "line_save_scenario.h"
#include "platform/connection/connection.h"
#include "server/backends.h"

namespace {

using zd::bench::kLineCompany;
using zd::bench::ModuleSession;
using zd::bench::mondayEnd;
using zd::bench::mondayHours;
using zd::bench::weeklyHoursAfter;
constexpr double kTeacher = zd::bench::kLineTeacher;
constexpr int kCompany = kLineCompany;

// The database, built on first use and removed at exit.
const std::string& databasePath() {
    static const zd::bench::BenchDatabase database("lines",
                                                   "DELETE FROM GN_WEBSE WHERE COD_EMPR = 1");
    return database.path();
}

using zd::bench::Clock;
using zd::bench::secondsSince;

// One statement prepared once and reused.
class Statement {
public:
    Statement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
    ~Statement() { sqlite3_finalize(st_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& bind(int i, double v) {
        sqlite3_bind_double(st_, i, v);
        return *this;
    }
    Statement& bind(int i, sqlite3_int64 v) {
        sqlite3_bind_int64(st_, i, v);
        return *this;
    }
    Statement& bind(int i, const char* v) {
        sqlite3_bind_text(st_, i, v, -1, SQLITE_STATIC);
        return *this;
    }
    // Runs it and reads every column of every row, as a result set holds them; returns the
    // number of rows.
    int readRows() {
        int rows = 0;
        while (sqlite3_step(st_) == SQLITE_ROW) {
            ++rows;
            for (int c = 0; c < sqlite3_column_count(st_); ++c) {
                if (sqlite3_column_type(st_, c) == SQLITE_TEXT) {
                    std::string text(reinterpret_cast<const char*>(sqlite3_column_text(st_, c)));
                    benchmark::DoNotOptimize(text.data());
                } else {
                    benchmark::DoNotOptimize(sqlite3_column_double(st_, c));
                }
            }
        }
        sqlite3_reset(st_);
        return rows;
    }
    // Runs it once and returns the first column of its first row (0 when none or null). A
    // statement that has returned SQLITE_DONE is not stepped again: SQLite would reset it and
    // run it a second time.
    double run() {
        double first = 0;
        int step = sqlite3_step(st_);
        if (step == SQLITE_ROW) first = sqlite3_column_double(st_, 0);
        while (step == SQLITE_ROW) step = sqlite3_step(st_);
        sqlite3_reset(st_);
        return first;
    }

private:
    sqlite3_stmt* st_ = nullptr;
};

void BM_LineSave_RawSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(databasePath().c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                    nullptr);
    const char* contractKey = "COD_EMPR = ?1 AND COD_EMPL = ?2 AND NRO_CONT = ?3";
    auto keyed = [&](const std::string& head) { return head + " WHERE " + contractKey; };
    Statement lineRow(db,
                      keyed("SELECT rowid FROM NM_DDHOD").append(" AND DIA_SEMA = '1'").c_str());
    Statement headerRow(db, keyed("SELECT rowid FROM NM_DHODO").c_str());
    Statement updateLine(
        db,
        "UPDATE NM_DDHOD SET HFI_DIUR = ?1, INT_DIUR = ?2, ACT_USUA = ?3, ACT_HORA = ?4,"
        " ACT_ESTA = 'M' WHERE rowid = ?5");
    Statement teacherLines(
        db,
        "SELECT L.NRO_CONT, L.COD_ASIG, A.NOM_ASIG, L.COD_GRUP, L.DIA_SEMA, L.HIN_DIUR,"
        " L.HFI_DIUR, L.HIN_NOCT, L.HFI_NOCT, L.FEC_INIC, L.FEC_FINA, L.COD_FRAN,"
        " C.IND_ACTI, L.INT_DIUR, L.INT_NOCT"
        " FROM NM_DDHOD L"
        " LEFT JOIN NM_CONTR C ON C.COD_EMPR = L.COD_EMPR AND C.COD_EMPL = L.COD_EMPL"
        " AND C.NRO_CONT = L.NRO_CONT"
        " LEFT JOIN NM_DASIG A ON A.COD_EMPR = L.COD_EMPR AND A.COD_ASIG = L.COD_ASIG"
        " WHERE L.COD_EMPR = ?1 AND L.COD_EMPL = ?2"
        " ORDER BY L.NRO_CONT, L.DIA_SEMA, L.HIN_DIUR");
    Statement weeklyHours(
        db, keyed("SELECT (SUM(INT_DIUR) + SUM(INT_NOCT)) SUMA FROM NM_DDHOD").c_str());
    Statement contractedHours(db, keyed("SELECT SUM(HOR_CONT) FROM NM_DDHOD").c_str());
    Statement academicSystem(db,
                             "SELECT WES_URLU, WES_SERV, WES_PEUR FROM GN_WEBSE"
                             " WHERE COD_EMPR = ?1 AND TIP_SERV = 'D'");
    Statement categoryValue(db,
                            "SELECT VAL_CADO FROM NM_DCADO WHERE COD_EMPR = ?1 AND COD_CADO ="
                            " (SELECT COD_CADO FROM NM_DHODO WHERE rowid = ?2)");
    Statement saveHours(
        db,
        "UPDATE NM_DHODO SET HOR_SEMA = ?1, ACT_USUA = ?2, ACT_HORA = ?3, ACT_ESTA = 'M'"
        " WHERE rowid = ?4");
    Statement saveSalary(db, "UPDATE NM_DHODO SET SUE_BASI = ?1, ACT_HORA = ?2 WHERE rowid = ?3");
    Statement latestLastDate(db, keyed("SELECT MAX(FEC_FINA) FEC_FINA FROM NM_DDHOD").c_str());
    Statement activeContract(
        db, keyed("SELECT FEC_VENC FROM NM_CONTR").append(" AND IND_ACTI = 'A'").c_str());
    // One transaction per save, as the module's, at the file's own durability (both open it
    // with SQLite's default synchronous setting in its WAL mode).
    Statement begin(db, "BEGIN IMMEDIATE");
    Statement commit(db, "COMMIT");
    auto byContract = [&](Statement& s) -> Statement& {
        return s.bind(1, sqlite3_int64{kCompany}).bind(2, kTeacher).bind(3, "1");
    };
    const auto line = static_cast<sqlite3_int64>(byContract(lineRow).run());
    const auto header = static_cast<sqlite3_int64>(byContract(headerRow).run());

    std::int64_t i = 0;
    double hours = 0;
    const auto start = Clock::now();
    for (auto _ : state) {
        const double now = 46000.5 + static_cast<double>(i) / 86400;
        teacherLines.bind(1, sqlite3_int64{kCompany}).bind(2, kTeacher).readRows();
        begin.run();
        updateLine.bind(1, mondayEnd(i))
            .bind(2, sqlite3_int64{mondayHours(i)})
            .bind(3, "BENCH")
            .bind(4, now);
        updateLine.bind(5, line).run();
        ++i;
        hours = byContract(weeklyHours).run();
        benchmark::DoNotOptimize(byContract(contractedHours).run());
        academicSystem.bind(1, sqlite3_int64{kCompany}).run();
        saveHours.bind(1, static_cast<sqlite3_int64>(hours))
            .bind(2, "BENCH")
            .bind(3, now)
            .bind(4, header)
            .run();
        const double value = categoryValue.bind(1, sqlite3_int64{kCompany}).bind(2, header).run();
        academicSystem.bind(1, sqlite3_int64{kCompany}).run();
        saveSalary.bind(1, value * hours * 4).bind(2, now).bind(3, header).run();
        commit.run();
        const double latest = byContract(latestLastDate).run();
        const double expiry = byContract(activeContract).run();
        benchmark::DoNotOptimize(latest == expiry);
    }
    zd::bench::recordBaseline(state, "line_save", secondsSince(start));
    sqlite3_close_v2(db);
    if (hours != weeklyHoursAfter(i))
        state.SkipWithError("the weekly hours are not the lines' total");
}

void BM_LineSave_Module(benchmark::State& state) {
    ModuleSession session(zd::server::openSqliteConnection(databasePath()));
    if (!session.found) {
        state.SkipWithError("the benchmark's teacher or its lines were not found");
        return;
    }
    const std::int64_t requestsBefore = session.server.requests;
    const auto start = Clock::now();
    const std::int64_t saves = zd::bench::saveMondayLine(state, session);
    zd::bench::reportRatio(state, "line_save", secondsSince(start));
    zd::bench::checkLineSaves(state, session, saves, requestsBefore);
}

// The baseline runs first so that the module's row can show its ratio.
BENCHMARK(BM_LineSave_RawSqlite)->Name("line_save/raw_sqlite");
BENCHMARK(BM_LineSave_Module)->Name("line_save/module");

}  // namespace
